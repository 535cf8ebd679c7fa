/*
 * Checks that makeAudioPlayer takes its backends from a factory placed in a ProviderContainer, one
 * fresh backend per player. Studio's factory numbers each Backend from 1 in the order it makes
 * them. All backends write their calls into one shared log, prefixed with that number, so the test
 * can tell which player acted.
 */
#include "plyx/audio/audio_providers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace plyx::audio;
using plyx::state::ProviderContainer;

namespace {

// Fakes made by the overriding factory: each logs "<player number> <what>" into one shared log and can end
// its loaded clip.
struct Studio {
    class Backend final : public PlayerBackend {
    public:
        Backend(Studio& studio, int number)
            : m_studio(studio)
            , m_number(number) {}
        void load(const QUrl& source) override {
            note("load " + (source.isEmpty() ? std::string("-") : source.fileName().toStdString()));
        }
        void play() override { note("play"); }
        void pause() override { note("pause"); }
        void rewind() override { note("rewind"); }
        void finish() { emit finished(); }

    private:
        void note(const std::string& what) { m_studio.log.push_back(std::to_string(m_number) + " " + what); }
        Studio& m_studio;
        int m_number;
    };

    BackendFactory factory() {
        return [this]() -> std::unique_ptr<PlayerBackend> {
            // made.size() + 1 numbers the backends from 1. made keeps raw pointers only, while the
            // players own the backends.
            auto backend = std::make_unique<Backend>(*this, static_cast<int>(made.size()) + 1);
            made.push_back(backend.get());
            return backend;
        };
    }

    std::vector<std::string> log;
    std::vector<Backend*> made;
};

} // namespace

TEST(AudioBackendHolder, PlayersMadeOnTheContainerPlayThroughItsBackendOnePerPlayer) {
    // Declared first so it outlives both players, whose release on destruction still logs through
    // their backends.
    Studio studio;
    ProviderContainer container(nullptr, {audioBackendProvider.overrideWithValue(studio.factory())});
    Playlist cues;
    cues.append(assetSource(QStringLiteral(":/cues/go.mp3")));
    cues.append(assetSource(QStringLiteral(":/cues/rest.mp3")));

    const auto first = makeAudioPlayer(container);
    const auto second = makeAudioPlayer(container);
    ASSERT_EQ(studio.made.size(), 2U) << "each player has a backend of its own from the holder";

    // Without preload nothing is loaded until play().
    first->setSource(&cues, false);
    first->play();
    EXPECT_EQ(studio.log, (std::vector<std::string>{"1 load go.mp3", "1 play"}));
    studio.log.clear();
    // Only the first player's backend reports; any line from the second player would start with 2.
    studio.made[0]->finish();
    EXPECT_EQ(studio.log, (std::vector<std::string>{"1 load rest.mp3", "1 play"}));
    EXPECT_EQ(first->currentIndex(), 1);
    EXPECT_EQ(second->currentIndex(), 0) << "the second player was never touched";
}
