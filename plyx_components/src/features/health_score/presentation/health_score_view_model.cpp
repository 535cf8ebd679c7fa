/*
 * Binds the health score page to the controller's async state and turns that state into QML rows;
 * choosing the listed flags goes back through the controller.
 */
#include "features/health_score/presentation/health_score_view_model.h"

#include <shown_text.h>

#include <QVariantMap>

namespace plyx::health {

HealthScoreViewModel::HealthScoreViewModel(QObject* parent)
    : ViewModel(parent) {}

void HealthScoreViewModel::attached() {
    // Each new controller state is copied into m_state and stateChanged fires, which refreshes
    // every property at once.
    bindAsync(healthScoreControllerProvider, m_state, &HealthScoreViewModel::stateChanged);
}

// The rows follow m_state's list, so they show the short list or every flag, whichever setList
// last chose.
QVariantList HealthScoreViewModel::flags() const {
    QVariantList rows;
    for (const UserBodyFlag& flag : m_state.userBodyFlags()) {
        rows.append(QVariantMap{{QStringLiteral("label"), shownText(flag.label())},
                                {QStringLiteral("status"), flag.status()},
                                {QStringLiteral("color"), statusColor(flag.status())}});
    }
    return rows;
}

void HealthScoreViewModel::setList(bool showAll) {
    // Without a container there is no controller to reach, so the call does nothing; the
    // controller itself ignores it until a score is shown.
    safely("changing the listed body flags", [&] {
        if (container())
            container()->read(healthScoreControllerProvider.notifier()).setList(showAll);
    });
}

} // namespace plyx::health
