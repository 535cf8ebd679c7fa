#pragma once

#include <view_model.h>

#include <plyx/state/state.h>

#include <QObject>
#include <QQmlEngine>

namespace plyx {

// Whether the application is in the background: hidden or suspended. An inactive application (another
// window has the focus) is still in the foreground.
[[nodiscard]] bool isInBackground(Qt::ApplicationState state);

// The application's lifecycle state. The module's notifier follows QGuiApplication's applicationState; a
// driven one (for tests) starts active and changes only through `set`.
class AppLifecycleNotifier : public state::Notifier<Qt::ApplicationState> {
public:
    enum class Source { application, driven };
    explicit AppLifecycleNotifier(Source source = Source::application)
        : m_source(source) {}

    // Publishes a new state; watchers hear of it only when it differs.
    void set(Qt::ApplicationState next) { setState(next); }

protected:
    Qt::ApplicationState build(state::Ref& ref) override;

private:
    Source m_source;
    QObject m_context; // ends the connection to the application with the notifier
    bool m_following = false;
};

inline const state::NotifierProvider<AppLifecycleNotifier> appLifecycleProvider("appLifecycleProvider");

// The lifecycle state for a screen: `AppLifecycleModel { onInBackgroundChanged: ... }`.
class AppLifecycleModel : public state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inBackground READ inBackground NOTIFY changed)
    Q_PROPERTY(Qt::ApplicationState state READ appState NOTIFY changed)
public:
    using ViewModel::ViewModel;

    [[nodiscard]] bool inBackground() const { return isInBackground(m_state); }
    [[nodiscard]] Qt::ApplicationState appState() const { return m_state; }

signals:
    void changed();

protected:
    void attached() override;

private:
    Qt::ApplicationState m_state = Qt::ApplicationActive;
};

} // namespace plyx
