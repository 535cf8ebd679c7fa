// Start-up bench: how long from process start until the module's splash page is on screen, compared with a
// minimal Qt Quick Controls (Material) ApplicationWindow started the same way.
//
// Each run starts plyx_bench_startup_probe with QProcess and measures, in this process, the wall time from
// just before QProcess::start to the arrival of the probe's "first-frame" line. That covers fork/exec,
// dynamic linking, QGuiApplication, the QML engine, loading the window and its first rendered frame; the
// probe's teardown is not counted. Runs alternate between the two kinds (and their order), after one warm-up
// of each. The ratio is information only: the program exits 0 whatever it is. It also prints, for each
// library that a splash page should not need (run-time shader compilation, the multimedia QML types, Quick
// Layouts and Shapes, SVG, the image-format plugins), whether the probe had it loaded at its first frame.

#include "bench_stats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using plyx::bench::formatRuns;
using plyx::bench::median;
using plyx::bench::printLine;

namespace {

constexpr int kProbeTimeoutMs = 30000;
constexpr double kTargetRatio = 1.2;

struct Run {
    std::optional<double> ms; // time to the first frame; empty when the probe failed
    QString page;             // what the probe says its first frame showed
    QString platform;         // the QPA platform the probe drew on
    QStringList libraries;    // "<library>: loaded|not loaded", as the probe saw them at its first frame
    QString error;
};

Run runProbe(const QString& probe, const QString& mode, const QProcessEnvironment& environment) {
    Run run;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardOutput);

    QElapsedTimer clock;
    QByteArray output;
    clock.start();
    process.start(probe, {mode});
    if (!process.waitForStarted(kProbeTimeoutMs)) {
        run.error = QStringLiteral("could not start %1: %2").arg(probe, process.errorString());
        return run;
    }
    while (!run.ms && clock.elapsed() < kProbeTimeoutMs) {
        if (!process.waitForReadyRead(static_cast<int>(kProbeTimeoutMs - clock.elapsed())))
            break; // finished or timed out without a frame
        output += process.readAllStandardOutput();
        if (output.contains("first-frame\n"))
            run.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

    if (!process.waitForFinished(kProbeTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    output += process.readAllStandardOutput();
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("page: "))
            run.page = QString::fromUtf8(line.mid(6));
        else if (line.startsWith("platform: "))
            run.platform = QString::fromUtf8(line.mid(10));
        else if (line.startsWith("library: "))
            run.libraries.append(QString::fromUtf8(line.mid(9)));

    const bool cleanExit = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ms || !cleanExit) {
        const QString stderrText = QString::fromUtf8(process.readAllStandardError()).trimmed();
        run.error =
            QStringLiteral("%1 %2 (exit %3)%4")
                .arg(mode, run.ms ? QStringLiteral("exited abnormally") : QStringLiteral("showed no frame"))
                .arg(process.exitCode())
                .arg(stderrText.isEmpty() ? QString() : QStringLiteral(": ") + stderrText.right(2000));
        run.ms.reset();
    }
    return run;
}

bool hasDisplay(const QProcessEnvironment& environment) {
    return environment.contains(QStringLiteral("QT_QPA_PLATFORM")) ||
           !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
           !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plyx_bench_startup"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Measures the time from process start to the first frame of the module's splash page "
                       "and of a minimal "
                       "Material ApplicationWindow. Needs a display (run it under xvfb-run -a); without one "
                       "it uses the offscreen platform."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Measured runs of each kind (default 7)."),
                                        QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption probeOption(QStringLiteral("probe"),
                                         QStringLiteral("The probe executable (default: next to this one)."),
                                         QStringLiteral("file"));
    parser.addOptions({runsOption, probeOption});
    parser.process(app);

    bool runsOk = false;
    const int runs = parser.value(runsOption).toInt(&runsOk);
    if (!runsOk || runs < 1) {
        printLine(QStringLiteral("plyx_bench_startup: --runs needs a positive number"));
        return 2;
    }
    const QString probe = parser.isSet(probeOption)
                              ? parser.value(probeOption)
                              : QDir(QCoreApplication::applicationDirPath())
                                    .filePath(QStringLiteral("plyx_bench_startup_probe"));
    if (!QFileInfo(probe).isExecutable()) {
        printLine(QStringLiteral("plyx_bench_startup: no probe executable at %1").arg(probe));
        return 2;
    }

    const QString moduleMode = QStringLiteral("--module");
    const QString baselineMode = QStringLiteral("--baseline");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString platformNote;
    if (!hasDisplay(environment)) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        platformNote = QStringLiteral("no display found, using QT_QPA_PLATFORM=offscreen");
    }

    // Warm-up: one run of each, not counted. It also shows whether the probe can draw at all here.
    auto warmUp = [&] {
        for (const QString& mode : {moduleMode, baselineMode}) {
            const Run run = runProbe(probe, mode, environment);
            if (!run.ms)
                return run.error;
        }
        return QString();
    };
    QString warmUpError = warmUp();
    if (!warmUpError.isEmpty() &&
        environment.value(QStringLiteral("QT_QPA_PLATFORM")) != QLatin1String("offscreen")) {
        printLine(QStringLiteral("warm-up failed on the display (%1)").arg(warmUpError));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        platformNote = QStringLiteral("the display did not work, fell back to QT_QPA_PLATFORM=offscreen");
        warmUpError = warmUp();
    }
    if (!warmUpError.isEmpty()) {
        printLine(QStringLiteral("plyx_bench_startup: the probe cannot show a frame: %1").arg(warmUpError));
        return 1;
    }

    std::vector<double> moduleTimes;
    std::vector<double> baselineTimes;
    QString modulePage;
    QString platformName;
    QStringList moduleLibraries;
    QStringList baselineLibraries;
    for (int i = 0; i < runs; ++i) {
        // Alternate the order within each pair, so neither kind always runs right after the other.
        const bool moduleFirst = i % 2 == 0;
        for (const QString& mode :
             moduleFirst ? QStringList{moduleMode, baselineMode} : QStringList{baselineMode, moduleMode}) {
            const Run run = runProbe(probe, mode, environment);
            if (!run.ms) {
                printLine(QStringLiteral("plyx_bench_startup: run %1 failed: %2").arg(i + 1).arg(run.error));
                return 1;
            }
            if (mode == moduleMode) {
                moduleTimes.push_back(*run.ms);
                modulePage = run.page;
                platformName = run.platform;
                moduleLibraries = run.libraries;
            } else {
                baselineTimes.push_back(*run.ms);
                baselineLibraries = run.libraries;
            }
        }
    }

    const double moduleMedian = median(moduleTimes);
    const double baselineMedian = median(baselineTimes);
    const double ratio = moduleMedian / baselineMedian;

    printLine(
        QStringLiteral(
            "startup: process start -> first frame (measured by the driver from just before QProcess::start "
            "to the probe's first-frame line); median of %1 interleaved runs each, after one warm-up each")
            .arg(runs));
    printLine(QStringLiteral("platform: %1%2")
                  .arg(platformName, platformNote.isEmpty()
                                         ? QString()
                                         : QStringLiteral(" (") + platformNote + QLatin1Char(')')));
    printLine(QStringLiteral("module   (first page: %1): median %2 ms   runs: %3")
                  .arg(modulePage.isEmpty() ? QStringLiteral("unknown") : modulePage)
                  .arg(moduleMedian, 0, 'f', 1)
                  .arg(formatRuns(moduleTimes)));
    printLine(QStringLiteral("baseline (Material ApplicationWindow + BusyIndicator): median %1 ms   runs: %2")
                  .arg(baselineMedian, 0, 'f', 1)
                  .arg(formatRuns(baselineTimes)));
    printLine(QStringLiteral("ratio module/baseline: %1 (target: at most %2, %3; information only)")
                  .arg(ratio, 0, 'f', 2)
                  .arg(kTargetRatio, 0, 'f', 1)
                  .arg(ratio <= kTargetRatio ? QStringLiteral("met") : QStringLiteral("not met")));
    printLine(
        QStringLiteral("libraries mapped at the first frame (last run of each kind; information only):"));
    for (const QString& line : std::as_const(moduleLibraries)) {
        const qsizetype split = line.lastIndexOf(QStringLiteral(": "));
        const QString library = line.left(split);
        QString baselineState = QStringLiteral("?");
        for (const QString& other : std::as_const(baselineLibraries))
            if (other.startsWith(library + QStringLiteral(": ")))
                baselineState = other.mid(library.size() + 2);
        printLine(
            QStringLiteral("  %1: module %2, baseline %3").arg(library, line.mid(split + 2), baselineState));
    }
    return 0;
}
