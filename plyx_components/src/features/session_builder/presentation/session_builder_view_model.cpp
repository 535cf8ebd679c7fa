/*
 * Connects the session builder page to the question holder. On attach it mirrors the questions and
 * the button flag into its properties, and it turns taps given by position into toggles on the
 * holder. Preparing the loading step invalidates the selected workout and the loading holder, so
 * that whatever watches them next builds them afresh from the current answers.
 */
#include "features/session_builder/presentation/session_builder_view_model.h"

#include "features/workout/provider/quorix_session_loading_controller.h"
#include "persistence/selected_workout_id_provider.h"

namespace plyx::workout {

namespace {

// The flag as the button shows it: a failed question holder leaves the button disabled (the page shows
// the error page then), instead of the failure reaching the view model.
const state::Provider<bool> buildButtonEnabledProvider = state::Provider<bool>::autoDisposing(
    [](state::Ref& ref) -> bool {
        // A dropped build's DisposedRefError is passed on as it is. Only other failures become
        // false, such as the questions' error that validWorkoutQuorixProvider rethrows.
        try {
            return ref.watch(validWorkoutQuorixProvider);
        } catch (const state::DisposedRefError&) {
            throw;
        } catch (...) {
            return false;
        }
    },
    "buildButtonEnabledProvider");

} // namespace

SessionBuilderViewModel::SessionBuilderViewModel(QObject* parent)
    : ViewModel(parent) {}

void SessionBuilderViewModel::attached() {
    bindAsync(quorixSessionInputControllerProvider, m_questions, &SessionBuilderViewModel::questionsChanged,
              state::Keep{.onRefresh = false, .onReload = false});
    watch(buildButtonEnabledProvider,
          [this](bool enabled) { assign(m_valid, enabled, &SessionBuilderViewModel::validChanged); });
    // Reads the flag once at attach, so `valid` holds the current value from the start and not
    // only after the flag's first change.
    assign(m_valid, read(buildButtonEnabledProvider), &SessionBuilderViewModel::validChanged);
}

void SessionBuilderViewModel::toggleAnswer(int questionIndex, int answerIndex) {
    safely("choosing an answer", [&] {
        // Returns before indexing when no container is attached or when either position is outside
        // its list.
        if (!container() || questionIndex < 0 || questionIndex >= m_questions.size())
            return;
        const WorkoutQuestion question = m_questions.at(questionIndex);
        if (answerIndex < 0 || answerIndex >= question.answers().size())
            return;
        container()
            ->read(quorixSessionInputControllerProvider.notifier())
            .toggleAnswer(question.answers().at(answerIndex), question.multipleChoice());
    });
}

void SessionBuilderViewModel::prepareSessionLoading() {
    safely("preparing the session loading", [&] {
        if (!container())
            return;
        container()->invalidate(selectedWorkoutIdProvider);
        container()->invalidate(quorixSessionLoadingControllerProvider);
    });
}

} // namespace plyx::workout
