#pragma once

#include "features/health_score/data/health_score_repository.h"
#include "features/health_score/domain/health_score_state.h"

#include <plyx/state/state.h>

#include <QList>

namespace plyx::health {

// The health score of the current user and the two lists of body flags the screen switches between: every
// flag received and the short list. A build asks for the score, then for the flags; a build overtaken by a
// newer one (another user) leaves both lists alone, so they always belong to the user the state shows.
class HealthScoreController : public state::AsyncNotifier<HealthScoreState> {
public:
    // Shows every flag (true) or the short list (false). Does nothing unless the screen shows a score.
    void setList(bool showAll);

    [[nodiscard]] const QList<UserBodyFlag>& allBodyFlags() const { return m_allBodyFlags; }
    [[nodiscard]] const QList<UserBodyFlag>& shownBodyFlags() const { return m_shownBodyFlags; }

protected:
    QCoro::Task<HealthScoreState> build(state::Ref ref) override;

private:
    QList<UserBodyFlag> m_allBodyFlags;
    QList<UserBodyFlag> m_shownBodyFlags;
};

inline const state::AsyncNotifierProvider<HealthScoreController>
    healthScoreControllerProvider("healthScoreControllerProvider", true);

} // namespace plyx::health
