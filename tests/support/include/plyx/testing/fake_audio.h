#pragma once

// Single-clip audio players for the tests of the players: every load, play and pause of every player goes
// into one log, as "load NAME" ("load -" for unloading), "play" and "pause".

#include <plyx/audio/player_backend.h>

#include <QUrl>

#include <memory>
#include <string>
#include <vector>

namespace plyx::testing {

struct FakeAudio {
    class Backend final : public audio::PlayerBackend {
    public:
        explicit Backend(FakeAudio& owner)
            : m_owner(owner) {}
        void load(const QUrl& source) override {
            m_owner.log.push_back("load " +
                                  (source.isEmpty() ? std::string("-") : source.fileName().toStdString()));
        }
        void play() override { m_owner.log.push_back("play"); }
        void pause() override { m_owner.log.push_back("pause"); }
        void rewind() override {}

    private:
        FakeAudio& m_owner;
    };
    audio::BackendFactory factory() {
        return [this]() -> std::unique_ptr<audio::PlayerBackend> { return std::make_unique<Backend>(*this); };
    }
    std::vector<std::string> log;
};

} // namespace plyx::testing
