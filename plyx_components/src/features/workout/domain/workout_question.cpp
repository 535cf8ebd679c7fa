/*
 * Building changed copies, JSON output, text dumps and hashes for the session builder's questions
 * and answers. Both copyWith methods copy m and overwrite only the fields whose change is set,
 * through one shared apply helper. No read or fromJson is defined, so these types go out to JSON
 * and never come back from it.
 */
#include "workout_question.h"

#include "record_json.h"
#include "record_text.h"

namespace plyx::workout {

using json::Json;
using record_json::jsonText;
using record_json::recordList;

namespace {

// T is deduced from both arguments, so a change must have exactly the field's type; an empty
// change leaves the field as it was.
template <class T> void apply(T& field, const std::optional<T>& change) {
    if (change) {
        field = *change;
    }
}

} // namespace

QuestionAnswer QuestionAnswer::copyWith(const Changes& c) const {
    // Working on a copy leaves this answer unchanged; only the returned value carries the changes.
    Fields f = m;
    apply(f.id, c.id);
    apply(f.questionId, c.questionId);
    apply(f.description, c.description);
    apply(f.value, c.value);
    apply(f.selected, c.selected);
    return QuestionAnswer(std::move(f));
}

Json QuestionAnswer::toJson() const {
    return Json{{"id", m.id},
                {"question_id", m.questionId},
                {"description", jsonText(m.description)},
                {"value", jsonText(m.value)},
                {"selected", m.selected}};
}

QString QuestionAnswer::toString() const {
    return text::RecordText("QuestionAnswer")
        .field("id", m.id)
        .field("questionId", m.questionId)
        .field("description", m.description)
        .field("value", m.value)
        .field("selected", m.selected)
        .done();
}

size_t qHash(const QuestionAnswer& v, size_t seed) {
    return qHashMulti(seed, QLatin1String("QuestionAnswer"), v.id(), v.questionId(), v.description(),
                      v.value(), v.selected());
}

WorkoutQuestion WorkoutQuestion::copyWith(const Changes& c) const {
    Fields f = m;
    apply(f.id, c.id);
    apply(f.question, c.question);
    // The answer list is replaced whole, so changing one answer means passing the full new list.
    apply(f.answers, c.answers);
    apply(f.expanded, c.expanded);
    apply(f.multipleChoice, c.multipleChoice);
    apply(f.type, c.type);
    apply(f.icon, c.icon);
    apply(f.answersSelected, c.answersSelected);
    return WorkoutQuestion(std::move(f));
}

// Answers nest through recordList, each one written by QuestionAnswer::toJson.
Json WorkoutQuestion::toJson() const {
    return Json{{"id", m.id},
                {"question", jsonText(m.question)},
                {"answers", recordList(m.answers)},
                {"expanded", m.expanded},
                {"multiple_choice", m.multipleChoice},
                {"type", jsonText(m.type)},
                {"icon", jsonText(m.icon)},
                {"answers_selected", jsonText(m.answersSelected)}};
}

QString WorkoutQuestion::toString() const {
    return text::RecordText("WorkoutQuestion")
        .field("id", m.id)
        .field("question", m.question)
        .field("answers", m.answers)
        .field("expanded", m.expanded)
        .field("multipleChoice", m.multipleChoice)
        .field("type", m.type)
        .field("icon", m.icon)
        .field("answersSelected", m.answersSelected)
        .done();
}

size_t qHash(const WorkoutQuestion& v, size_t seed) {
    // Hashing the answers list relies on the QuestionAnswer qHash above, so a change to any answer
    // changes the question's hash.
    return qHashMulti(seed, QLatin1String("WorkoutQuestion"), v.id(), v.question(), v.answers(), v.expanded(),
                      v.multipleChoice(), v.type(), v.icon(), v.answersSelected());
}

} // namespace plyx::workout
