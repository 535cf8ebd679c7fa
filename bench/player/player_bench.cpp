// Player bench: the CPU time per second of wall time of the prescription player and of the workout player's
// exercise screen (video, count-down and audio against the fixture backend), each over that of its own video
// looping in a bare VideoOutput window, in one run. Each measurement is a fresh probe process
// (plyx_bench_player_probe); the kinds alternate, after one warm-up of each. Target: ratios of at most 1.2.
// The target is information only: the program exits 0 whatever the numbers are.
//
//   xvfb-run -a build/<dir>/bench/player/plyx_bench_player [--runs 3] [--seconds 5]

#include "bench_backend.h"
#include "bench_stats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <optional>
#include <vector>

using plyx::bench::median;
using plyx::bench::printLine;

namespace {

constexpr double kTargetRatio = 1.2;
const QString kApiKey = QStringLiteral("bench-key");

// The CPU seconds per wall second one probe printed, or none (the reason in `error`).
std::optional<double> runProbe(const QString& program, const QStringList& arguments, int seconds,
                               QString& error) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished((seconds + 40) * 1000)) {
        process.kill();
        process.waitForFinished();
        error = QStringLiteral("%1 did not finish").arg(arguments.value(0));
        return std::nullopt;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("cpu-per-s: ") && process.exitCode() == 0)
            return line.mid(11).toDouble();
    }
    error = QStringLiteral("%1 failed (exit %2): %3")
                .arg(arguments.value(0))
                .arg(process.exitCode())
                .arg(QString::fromUtf8(process.readAllStandardError()).trimmed().right(2000));
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption("runs", "Measured runs of each kind.", "n", "3");
    const QCommandLineOption secondsOption("seconds", "Wall seconds measured per run.", "s", "5");
    parser.addOptions({runsOption, secondsOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const int seconds = std::max(1, parser.value(secondsOption).toInt());

    const QString probe = QDir(QCoreApplication::applicationDirPath()).filePath("plyx_bench_player_probe");
    const QDir media(QStringLiteral(PLYX_FIXTURE_MEDIA_DIR));
    plyx::bench::BenchBackend backend;
    QString error;
    if (!backend.start(QStringLiteral(PLYX_FIXTURE_BACKEND), kApiKey,
                       {"--data", PLYX_FIXTURE_DATA_DIR, "--media", PLYX_FIXTURE_MEDIA_DIR}, error)) {
        printLine(QStringLiteral("error: %1").arg(error));
        return 1;
    }
    const QString wall = QString::number(seconds);
    // Each screen with the bare window of the video it plays: the prescription's first exercise and the
    // first exercise of workout 7.
    struct Pair {
        QString name;
        QStringList screen;
        QStringList bare;
        std::vector<double> screenRuns;
        std::vector<double> bareRuns;
    };
    std::vector<Pair> pairs{
        {"prescription player",
         {"--player", backend.baseUrl(), kApiKey, wall},
         {"--bare", media.filePath("bridge.mp4"), wall},
         {},
         {}},
        {"workout exercise screen",
         {"--workout", backend.baseUrl(), kApiKey, wall},
         {"--bare", media.filePath("stretch.mp4"), wall},
         {},
         {}},
    };
    for (int i = 0; i <= runs; ++i) {
        for (Pair& pair : pairs) {
            const auto screen = runProbe(probe, pair.screen, seconds, error);
            const auto bare = screen ? runProbe(probe, pair.bare, seconds, error) : std::nullopt;
            if (!screen || !bare) {
                printLine(QStringLiteral("error: %1").arg(error));
                return 1;
            }
            if (i == 0)
                continue; // warm-up
            pair.screenRuns.push_back(*screen);
            pair.bareRuns.push_back(*bare);
        }
    }
    for (const Pair& pair : pairs) {
        const double screenCpu = median(pair.screenRuns);
        const double bareCpu = median(pair.bareRuns);
        printLine(QStringLiteral("%1 cpu per wall second: %2").arg(pair.name).arg(screenCpu, 0, 'f', 3));
        printLine(QStringLiteral("its bare video cpu per wall second: %1").arg(bareCpu, 0, 'f', 3));
        const double ratio = bareCpu > 0 ? screenCpu / bareCpu : 0;
        printLine(QStringLiteral("%1 ratio: %2 (target at most %3)")
                      .arg(pair.name)
                      .arg(ratio, 0, 'f', 2)
                      .arg(kTargetRatio, 0, 'f', 1));
    }
    return 0;
}
