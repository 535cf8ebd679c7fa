#pragma once

#include <plyx/audio/audio_providers.h>
#include <plyx/state/state.h>
#include <plyx/timer/manual_clock.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

namespace plyx::testing {

// Driven stand-ins for the module's clock, fixed waits, audio backend and lifecycle state. `overrides()`
// puts them in a container in place of the real ones; the test then moves the time, ends the waits, reads
// and ends what was played, and sends the application to the background and back.
class ModuleDrivers : public QObject {
    Q_OBJECT
public:
    ModuleDrivers();
    ~ModuleDrivers() override;

    [[nodiscard]] std::vector<state::Override> overrides();

    // The count-downs' clock: advance() runs every wake-up that falls due on the way.
    [[nodiscard]] timer::ManualClock& clock() { return *m_clock; }
    // The clock of the fixed waits, apart from the count-downs' one.
    [[nodiscard]] timer::ManualClock& delayClock() { return *m_delayClock; }

    // What the audio backends were asked, in order, as "load <file name>" ("load -" to unload), "play",
    // "pause", "rewind"; with more than one player alive, each line starts with the player's number.
    [[nodiscard]] QStringList audioLog() const { return m_audioLog; }
    void clearAudio();
    // Ends the clip that the player asked to play last; false when no player is playing one.
    bool endClip();

    // The lifecycle state of the container's lifecycle holder (which must be this driver's).
    static void setApplicationState(state::ProviderContainer& container, Qt::ApplicationState next);

signals:
    void audioChanged();

private:
    class FakeBackend;
    void note(int player, const QString& what);

    std::shared_ptr<timer::ManualClock> m_clock = std::make_shared<timer::ManualClock>();
    std::shared_ptr<timer::ManualClock> m_delayClock = std::make_shared<timer::ManualClock>();
    QList<QPointer<FakeBackend>> m_backends;
    QPointer<FakeBackend> m_lastPlayed;
    QStringList m_audioLog;
    int m_madeBackends = 0;
};

} // namespace plyx::testing
