#include "plyx/audio/sound_server_warning.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using plyx::audio::SoundServerWarningFilter;

namespace {

// What reached the handler that stands for the host's own, installed before any filter.
QStringList& received() {
    static QStringList lines;
    return lines;
}

void hostHandler(QtMsgType, const QMessageLogContext& context, const QString& message) {
    received() << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
}

const QLoggingCategory player("qt.multimedia.player");
const QLoggingCategory hostCategory("host.audio");

// Qt's GStreamer player's warning for a sound server it cannot reach, as it writes it.
void soundServerWarning() {
    qCWarning(player).noquote() << "Warning: \"Failed to connect: Connection refused\"";
}

const QString kWarning =
    QStringLiteral("qt.multimedia.player: Warning: \"Failed to connect: Connection refused\"");

class SoundServerWarningFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        received().clear();
        m_before = qInstallMessageHandler(hostHandler);
    }
    void TearDown() override { qInstallMessageHandler(m_before); }

private:
    QtMessageHandler m_before = nullptr;
};

TEST_F(SoundServerWarningFilterTest, TheWarningShowsOncePerRunAndEveryOtherMessageEveryTime) {
    {
        SoundServerWarningFilter run;
        soundServerWarning();
        soundServerWarning();
        // Two runs side by side are still one run's worth.
        auto second = std::make_unique<SoundServerWarningFilter>();
        soundServerWarning();
        second.reset();
        soundServerWarning();
        // The player's other warnings, and the same text from the host's own category, all pass.
        qCWarning(player) << "Unable to set the pipeline to the paused state.";
        qCWarning(player) << "Unable to set the pipeline to the paused state.";
        qCWarning(hostCategory).noquote() << "Warning: \"Failed to connect: Connection refused\"";
        qCWarning(hostCategory).noquote() << "Warning: \"Failed to connect: Connection refused\"";
    }
    const QString hostLine = QStringLiteral("host.audio: Warning: \"Failed to connect: Connection refused\"");
    const QString otherLine =
        QStringLiteral("qt.multimedia.player: Unable to set the pipeline to the paused state.");
    EXPECT_EQ(received(), (QStringList{kWarning, otherLine, otherLine, hostLine, hostLine}));

    // Without a filter nothing is dropped; the next run shows the warning once again.
    received().clear();
    soundServerWarning();
    soundServerWarning();
    {
        SoundServerWarningFilter nextRun;
        soundServerWarning();
        soundServerWarning();
    }
    EXPECT_EQ(received(), (QStringList{kWarning, kWarning, kWarning}));
}

// A host may install its own handler while the module runs, chained to the one it replaced; the chain keeps
// working when the module's run ends under it.
QtMessageHandler replacedByTheLaterHandler = nullptr;
QStringList& receivedLater() {
    static QStringList lines;
    return lines;
}
void laterHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    receivedLater() << message;
    replacedByTheLaterHandler(type, context, message);
}

TEST_F(SoundServerWarningFilterTest, AHandlerInstalledOverTheFilterKeepsTheChain) {
    receivedLater().clear();
    {
        SoundServerWarningFilter run;
        replacedByTheLaterHandler = qInstallMessageHandler(laterHandler);
        soundServerWarning();
        soundServerWarning();
    }
    EXPECT_EQ(received(), QStringList{kWarning});
    // The run has ended: the later handler is still the head and passes everything down to the host's.
    soundServerWarning();
    qCWarning(hostCategory) << "still here";
    EXPECT_EQ(received(), (QStringList{kWarning, kWarning, QStringLiteral("host.audio: still here")}));
    EXPECT_EQ(receivedLater().size(), 4);
    // A new run under it drops repeats again.
    received().clear();
    {
        SoundServerWarningFilter nextRun;
        soundServerWarning();
        soundServerWarning();
    }
    EXPECT_EQ(received(), QStringList{kWarning});

    // The host takes its handler out again; the filter, the head once more, leaves the chain with the last
    // run.
    qInstallMessageHandler(replacedByTheLaterHandler);
    { SoundServerWarningFilter lastRun; }
    received().clear();
    soundServerWarning();
    soundServerWarning();
    EXPECT_EQ(received(), (QStringList{kWarning, kWarning}));
    EXPECT_EQ(qInstallMessageHandler(hostHandler), &hostHandler);
}

} // namespace
