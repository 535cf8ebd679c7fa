#pragma once

#include "features/workout/data/workout_repository.h"
#include "features/workout/domain/i_workout_repository.h"
#include "features/workout/domain/workout_question.h"

#include <plyx/state/state.h>

#include <QList>

namespace plyx::workout {

// The ids of the four questions, in the order they are asked.
enum SessionQuestionId : qint64 {
    kTimeQuestion = 0,
    kEquipmentQuestion = 1,
    kBodyAreaQuestion = 2,
    kFocusQuestion = 3,
};

// The four questions (Time, Equipment, Body Area, Focus) with their answers made from the backend's lists,
// each answer in its list's order and nothing chosen.
[[nodiscard]] QList<WorkoutQuestion> makeSessionQuestions(const TemplateAttributes& attributes,
                                                          const QList<Equipment>& equipment);

// The questions after a tap on `answer`: in its question (matched on the question id), the answer with the
// same id flips; the others are unchosen unless the question takes several answers. The question comes
// back closed, with its chosen answers as text, one per line in answer order.
[[nodiscard]] QList<WorkoutQuestion> toggledAnswer(const QList<WorkoutQuestion>& questions,
                                                   const QuestionAnswer& answer, bool multipleChoice);

// The chosen values of Time, Body Area and Focus under "duration", "area_of_body" and "modality", in
// question order; a name keeps its first value.
[[nodiscard]] WorkoutAttributes chosenAttributes(const QList<WorkoutQuestion>& questions);
// One "available_equipment[<id>]" = "<id>" per chosen equipment answer, in answer order.
[[nodiscard]] WorkoutAttributes chosenEquipment(const QList<WorkoutQuestion>& questions);
// Whether at least as many answers are chosen, over all questions together, as there are questions.
[[nodiscard]] bool enoughAnswersChosen(const QList<WorkoutQuestion>& questions);

// The session builder's state: the four questions, loaded when the builder page first watches it (the
// template attributes, then the equipment, one request after the other) and released when the page goes.
class QuorixSessionInputController : public state::AsyncNotifier<QList<WorkoutQuestion>> {
public:
    // Flips the tapped answer. Does nothing while the questions load or when they failed.
    void toggleAnswer(const QuestionAnswer& answer, bool multipleChoice);

    // The chosen answers as the session loading step sends them; empty while there are no questions.
    [[nodiscard]] WorkoutAttributes selected() const;
    [[nodiscard]] WorkoutAttributes selectedEquipment() const;

protected:
    QCoro::Task<QList<WorkoutQuestion>> build(state::Ref ref) override;

private:
    [[nodiscard]] QList<WorkoutQuestion> currentQuestions() const;
};

inline const state::AsyncNotifierProvider<QuorixSessionInputController>
    quorixSessionInputControllerProvider("quorixSessionInputControllerProvider", true);

// Whether "BUILD SESSION" may be pressed. True while the questions load (the page shows no button then);
// an error of the questions is this holder's error. Being a plain flag, it tells its watchers only when it
// changes.
inline const state::Provider<bool> validWorkoutQuorixProvider = state::Provider<bool>::autoDisposing(
    [](state::Ref& ref) -> bool {
        const state::AsyncValue<QList<WorkoutQuestion>> questions =
            ref.watch(quorixSessionInputControllerProvider);
        if (questions.isLoading())
            return enoughAnswersChosen({});
        if (questions.hasError())
            std::rethrow_exception(questions.errorPointer());
        return enoughAnswersChosen(questions.value().value_or(QList<WorkoutQuestion>()));
    },
    "validWorkoutQuorixProvider");

} // namespace plyx::workout
