#include "plyx/testing/module_drivers.h"

#include <plyx/timer/timer_providers.h>
#include <services/app_lifecycle.h>

namespace plyx::testing {

class ModuleDrivers::FakeBackend final : public audio::PlayerBackend {
public:
    FakeBackend(ModuleDrivers& drivers, int number)
        : m_drivers(&drivers)
        , m_number(number) {}

    void load(const QUrl& source) override {
        m_loaded = !source.isEmpty();
        note(QStringLiteral("load ") + (m_loaded ? source.fileName() : QStringLiteral("-")));
    }
    void play() override {
        if (m_drivers && m_loaded)
            m_drivers->m_lastPlayed = this;
        note(QStringLiteral("play"));
    }
    void pause() override { note(QStringLiteral("pause")); }
    void rewind() override { note(QStringLiteral("rewind")); }
    [[nodiscard]] bool hasClip() const { return m_loaded; }
    void finish() {
        m_loaded = false;
        emit finished();
    }

private:
    void note(const QString& what) {
        if (m_drivers)
            m_drivers->note(m_number, what);
    }

    // A QPointer, so a backend outliving its drivers logs nothing and marks nothing.
    QPointer<ModuleDrivers> m_drivers;
    int m_number;
    bool m_loaded = false;
};

ModuleDrivers::ModuleDrivers() = default;
ModuleDrivers::~ModuleDrivers() = default;

std::vector<state::Override> ModuleDrivers::overrides() {
    const QPointer<ModuleDrivers> self(this);
    // The factory holds the drivers weakly and makes no backend once they are gone.
    const audio::BackendFactory makeBackend = [self]() -> std::unique_ptr<audio::PlayerBackend> {
        if (!self)
            return nullptr;
        // Numbers are never reused: a third player made after two were destroyed is still number
        // 3.
        auto backend = std::make_unique<FakeBackend>(*self, ++self->m_madeBackends);
        self->m_backends.append(backend.get());
        return backend;
    };
    return {
        timer::clockProvider.overrideWithValue(m_clock),
        timer::delayProvider.overrideWithValue(timer::clockDelay(m_delayClock)),
        audio::audioBackendProvider.overrideWithValue(makeBackend),
        appLifecycleProvider.overrideWith(
            [] { return std::make_shared<AppLifecycleNotifier>(AppLifecycleNotifier::Source::driven); }),
    };
}

void ModuleDrivers::note(int player, const QString& what) {
    // Destroyed players are dropped before counting: with players 1 and 2 alive, player 2 playing
    // logs "2 play"; once player 1 is gone it logs "play".
    m_backends.removeAll(nullptr);
    m_audioLog.append(m_backends.size() > 1 ? QStringLiteral("%1 %2").arg(player).arg(what) : what);
    emit audioChanged();
}

void ModuleDrivers::clearAudio() {
    m_audioLog.clear();
    emit audioChanged();
}

bool ModuleDrivers::endClip() {
    // False when the last player was destroyed or its clip already ended or was unloaded; a second
    // call after a successful one returns false.
    if (!m_lastPlayed || !m_lastPlayed->hasClip())
        return false;
    m_lastPlayed->finish();
    return true;
}

void ModuleDrivers::setApplicationState(state::ProviderContainer& container, Qt::ApplicationState next) {
    container.read(appLifecycleProvider.notifier()).set(next);
}

} // namespace plyx::testing
