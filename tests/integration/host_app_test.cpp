// The desktop host application end to end: configurations in on the command line and standard input,
// navigation and replies out, the API key nowhere in its output.
#include <plyx/testing/fixture_backend.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using plyx::testing::FixtureBackend;

namespace {

constexpr auto kSecret = "k-9f8e7d6c-secret";

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

HostRun runHost(const QStringList& arguments, const QByteArray& input) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(PLYX_HOST_BINARY), arguments);
    EXPECT_TRUE(host.waitForStarted(10000));
    host.write(input);
    host.closeWriteChannel();
    EXPECT_TRUE(host.waitForFinished(30000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()),
            QString::fromUtf8(host.readAllStandardError())};
}

} // namespace

TEST(HostApplication, TakesConfigurationsAndTracesNavigation) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kSecret));
    const QString fetch =
        QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"%1","userId":"u","apiBaseUrl":"%2"})")
            .arg(kSecret, backend.baseUrl());
    const QByteArray lines = QStringLiteral(R"({"apiKey":"%1","startingPage":"minis"})"
                                            "\n"
                                            R"({"apiKey":"%1", "startingPage": )"
                                            "\n")
                                 .arg(kSecret)
                                 .toUtf8() +
                             fetch.toUtf8() + "\n";
    const HostRun run = runHost(
        {"--trace", "--quit-after-ms", "2500", QStringLiteral(R"({"startingPage":"prescriptions"})")}, lines);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("platform: portrait-only")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("navigation: splash-page")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("navigation: prescriptions")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("navigation: minis")) << run.err.toStdString();
    // The backend's configuration names the directory.
    EXPECT_TRUE(run.err.contains("navigation: directory")) << run.err.toStdString();
    EXPECT_EQ(run.err.count("getResult: ok"), 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("getResult: error error malformed JSON")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(kSecret));
    EXPECT_FALSE(run.out.contains(kSecret));
}

TEST(HostApplication, ReadsAConfigurationFileAndSavesAScreenshot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString configFile = dir.filePath("config.json");
    QFile file(configFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"startingPage":"assessment","assessmentId":3})");
    file.close();
    const QString shot = dir.filePath("shot.png");
    const HostRun run = runHost({"--trace", "--config", configFile, "--screenshot", shot,
                                 "--screenshot-after-ms", "800", "--quit-after-ms", "1500"},
                                {});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("navigation: assessment")) << run.err.toStdString();
    QImage image(shot);
    EXPECT_EQ(image.size(), QSize(390, 844));
}
