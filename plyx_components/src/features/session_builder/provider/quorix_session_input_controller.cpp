/*
 * Builds the four session questions from the backend's template attributes and equipment, flips
 * answers on taps, and turns the chosen answers into the name/value lists the session loading step
 * sends. The free functions hold the logic and work on plain question lists. The controller loads
 * those lists in its build, attributes first and then equipment, and passes its current value
 * through the functions. A tap stores a newly built list with setData rather than editing the held
 * one. The reads through currentQuestions see an empty list while the questions load or after they
 * fail.
 */
#include "features/session_builder/provider/quorix_session_input_controller.h"

#include "persistence/module_keys_manager.h"

#include <algorithm>

namespace plyx::workout {

namespace {

// Every question starts closed and with no chosen-answer text; toggledAnswer fills that text
// later.
WorkoutQuestion makeQuestion(SessionQuestionId id, const QString& type, const QString& prompt,
                             const QString& icon, bool multipleChoice, QList<QuestionAnswer> answers) {
    return WorkoutQuestion({.id = id,
                            .question = prompt,
                            .answers = std::move(answers),
                            .expanded = false,
                            .multipleChoice = multipleChoice,
                            .type = type,
                            .icon = icon,
                            .answersSelected = QString()});
}

// Answer ids are the positions 0, 1, 2 and so on, and each index reads both lists, so `values`
// needs at least as many entries as `descriptions`. Example: durations 15 and 30 give answers (0,
// "15 min", "15") and (1, "30 min", "30").
QList<QuestionAnswer> answersFromTexts(SessionQuestionId questionId, const QStringList& descriptions,
                                       const QStringList& values) {
    QList<QuestionAnswer> answers;
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        answers.append(QuestionAnswer({.id = i,
                                       .questionId = questionId,
                                       .description = descriptions.at(i),
                                       .value = values.at(i),
                                       .selected = false}));
    return answers;
}

// Gives the descriptions of the chosen answers joined by newlines in answer order, for example
// "A\nB". With nothing chosen it gives an empty text.
QString chosenText(const QList<QuestionAnswer>& answers) {
    QStringList chosen;
    for (const QuestionAnswer& answer : answers)
        if (answer.selected())
            chosen.append(answer.description());
    return chosen.join(QLatin1Char('\n'));
}

// Appends name = value only when no entry has that name yet, so the first value given for a name
// wins. The attributes are a list of pairs, so the check is a linear scan.
void insertFirst(WorkoutAttributes& map, const QString& name, const QString& value) {
    const bool present =
        std::any_of(map.begin(), map.end(), [&name](const auto& entry) { return entry.first == name; });
    if (!present)
        map.emplace_back(name, value);
}

} // namespace

// Time shows "<n> min" but sends the bare number. Equipment answers keep the backend's equipment
// ids, while the other questions' answer ids are positions. Body Area and Focus show and send the
// same text.
QList<WorkoutQuestion> makeSessionQuestions(const TemplateAttributes& attributes,
                                            const QList<Equipment>& equipment) {
    QStringList minutes;
    QStringList durations;
    for (qint64 duration : attributes.duration()) {
        durations.append(QString::number(duration));
        minutes.append(QString::number(duration) + QStringLiteral(" min"));
    }
    QList<QuestionAnswer> equipmentAnswers;
    for (const Equipment& item : equipment)
        equipmentAnswers.append(QuestionAnswer({.id = item.id(),
                                                .questionId = kEquipmentQuestion,
                                                .description = item.label(),
                                                .value = item.label(),
                                                .selected = false}));

    return {
        makeQuestion(kTimeQuestion, QStringLiteral("Time"),
                     QStringLiteral("Select the length of your session:"),
                     QStringLiteral("assets/clock_icon.svg"), false,
                     answersFromTexts(kTimeQuestion, minutes, durations)),
        makeQuestion(kEquipmentQuestion, QStringLiteral("Equipment"),
                     QStringLiteral("Select the equipment available to you."),
                     QStringLiteral("assets/weight_icon.svg"), true, equipmentAnswers),
        makeQuestion(kBodyAreaQuestion, QStringLiteral("Body Area"),
                     QStringLiteral("Choose what area to work on this session:"),
                     QStringLiteral("assets/icon_body.svg"), false,
                     answersFromTexts(kBodyAreaQuestion, attributes.areaOfBody(), attributes.areaOfBody())),
        makeQuestion(kFocusQuestion, QStringLiteral("Focus"),
                     QStringLiteral("Choose the kind of training for this session:"),
                     QStringLiteral("assets/type_icon.svg"), false,
                     answersFromTexts(kFocusQuestion, attributes.modality(), attributes.modality())),
    };
}

// Builds a new list and copies questions of other ids unchanged. In a single-choice question,
// tapping an unchosen answer chooses it and unchooses the rest, and tapping the chosen one leaves
// none chosen.
QList<WorkoutQuestion> toggledAnswer(const QList<WorkoutQuestion>& questions, const QuestionAnswer& answer,
                                     bool multipleChoice) {
    QList<WorkoutQuestion> next;
    next.reserve(questions.size());
    for (const WorkoutQuestion& question : questions) {
        if (question.id() != answer.questionId()) {
            next.append(question);
            continue;
        }
        QList<QuestionAnswer> answers;
        answers.reserve(question.answers().size());
        for (const QuestionAnswer& candidate : question.answers()) {
            if (candidate.id() == answer.id())
                answers.append(candidate.copyWith({.selected = !candidate.selected()}));
            else if (!multipleChoice)
                answers.append(candidate.copyWith({.selected = false}));
            else
                answers.append(candidate);
        }
        // The text is taken from the answers after the flip, so it already shows the tap.
        const QString text = chosenText(answers);
        next.append(question.copyWith({.answers = answers, .expanded = false, .answersSelected = text}));
    }
    return next;
}

// Walks the answers of every question but files only Time, Body Area and Focus answers, keyed on
// the answer's questionId; equipment answers fall to default. Example: Time "30" chosen gives
// [("duration", "30")].
WorkoutAttributes chosenAttributes(const QList<WorkoutQuestion>& questions) {
    WorkoutAttributes map;
    for (const WorkoutQuestion& question : questions) {
        for (const QuestionAnswer& answer : question.answers()) {
            if (!answer.selected())
                continue;
            switch (answer.questionId()) {
            case kTimeQuestion:
                insertFirst(map, QStringLiteral("duration"), answer.value());
                break;
            case kBodyAreaQuestion:
                insertFirst(map, QStringLiteral("area_of_body"), answer.value());
                break;
            case kFocusQuestion:
                insertFirst(map, QStringLiteral("modality"), answer.value());
                break;
            default:
                break;
            }
        }
    }
    return map;
}

// Example: chosen equipment ids 4 and 9 give available_equipment[4] = 4 and available_equipment[9]
// = 9. Each id makes its own name, so insertFirst drops only a repeated id.
WorkoutAttributes chosenEquipment(const QList<WorkoutQuestion>& questions) {
    WorkoutAttributes map;
    for (const WorkoutQuestion& question : questions) {
        if (question.id() != kEquipmentQuestion)
            continue;
        for (const QuestionAnswer& answer : question.answers()) {
            if (!answer.selected())
                continue;
            const QString id = QString::number(answer.id());
            insertFirst(map, QStringLiteral("available_equipment[") + id + QLatin1Char(']'), id);
        }
    }
    return map;
}

// Counts chosen answers over all questions together, not per question. With four questions, four
// equipment answers alone give 4 >= 4 and true. An empty list gives 0 >= 0 and true, which
// validWorkoutQuorixProvider returns while loading.
bool enoughAnswersChosen(const QList<WorkoutQuestion>& questions) {
    qsizetype chosen = 0;
    for (const WorkoutQuestion& question : questions)
        chosen += std::count_if(question.answers().begin(), question.answers().end(),
                                [](const QuestionAnswer& answer) { return answer.selected(); });
    return chosen >= questions.size();
}

QCoro::Task<QList<WorkoutQuestion>> QuorixSessionInputController::build(state::Ref ref) {
    // Another user starts the questions afresh, with nothing chosen: one user's answers are never sent under
    // another's id. A new key or address keeps them and the answers chosen, which the session loading step
    // then sends under the new key.
    watchUserId(ref);
    const std::shared_ptr<IWorkoutRepository> repository = ref.watch(workoutRepositoryProvider);
    const TemplateAttributes attributes = co_await repository->fetchTemplateAttributes();
    // The page may have gone while the attributes came: the holder is released, so the equipment is not
    // asked for.
    if (!ref.mounted())
        throw state::DisposedRefError();
    // The equipment request starts only after the attributes have arrived. An exception from
    // either request ends the build with no questions.
    const QList<Equipment> equipment = co_await repository->fetchEquipment();
    co_return makeSessionQuestions(attributes, equipment);
}

// Returns empty while loading, even during a reload that still holds the old questions, and on
// error. Selections are therefore never read from a list that is about to be replaced or that
// failed.
QList<WorkoutQuestion> QuorixSessionInputController::currentQuestions() const {
    const state::AsyncValue<QList<WorkoutQuestion>>& current = state();
    if (current.isLoading() || current.hasError())
        return {};
    return current.value().value_or(QList<WorkoutQuestion>());
}

void QuorixSessionInputController::toggleAnswer(const QuestionAnswer& answer, bool multipleChoice) {
    const state::AsyncValue<QList<WorkoutQuestion>>& current = state();
    // Ignores a tap while loading, even when older questions are still held, so the tap never
    // changes a list that the reload will replace.
    if (!current.hasValue() || current.isLoading() || current.hasError())
        return;
    setData(toggledAnswer(*current.value(), answer, multipleChoice));
}

// Both selections read through currentQuestions, so each is empty while no usable questions are
// held.
WorkoutAttributes QuorixSessionInputController::selected() const {
    return chosenAttributes(currentQuestions());
}

WorkoutAttributes QuorixSessionInputController::selectedEquipment() const {
    return chosenEquipment(currentQuestions());
}

} // namespace plyx::workout
