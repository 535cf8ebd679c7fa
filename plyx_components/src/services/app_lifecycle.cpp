/*
 * Tracks the application state. A driven notifier, or one with no application, reports active.
 * Otherwise the notifier follows QGuiApplication's state changes through set.
 */
#include "services/app_lifecycle.h"

#include <QGuiApplication>

namespace plyx {

bool isInBackground(Qt::ApplicationState state) {
    // Hidden and suspended count as background; active and inactive do not.
    return state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
}

Qt::ApplicationState AppLifecycleNotifier::build(state::Ref&) {
    if (m_source == Source::driven || !qGuiApp)
        return Qt::ApplicationActive;
    // Connects only once, however often build runs. The connection's context is m_context, so the
    // connection ends when that object is destroyed.
    if (!m_following) {
        m_following = true;
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &m_context,
                         [this](Qt::ApplicationState next) { set(next); });
    }
    return QGuiApplication::applicationState();
}

void AppLifecycleModel::attached() {
    bind(appLifecycleProvider, m_state, &AppLifecycleModel::changed);
}

} // namespace plyx
