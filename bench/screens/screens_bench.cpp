// Screens bench: the assessments list against the fixture backend, in one run.
//
// 1. Time from the configuration message to the first frame of the assessments list showing its rows, with
//    the fixture's sample data and with the same data grown tenfold (every assessment, series, category and
//    stored value ten times over, written to a temporary data directory for a second fixture backend). The
//    list builds only the lines in view, so the ratio grown/sample should stay small (target: at most 1.5).
// 2. The host's resident memory on the list page (sample data) minus its resident memory on the start-up
//    bench's bare Material window (target: at most 60 MB).
//
// Each measurement is a fresh probe process (plyx_bench_screens_probe); runs of the kinds alternate, after
// one warm-up of each. The targets are information only: the program exits 0 whatever the numbers are.
//
//   xvfb-run -a build/<dir>/bench/screens/plyx_bench_screens [--runs 5]

#include "bench_backend.h"
#include "bench_probe.h"
#include "bench_stats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using plyx::bench::formatRuns;
using plyx::bench::median;
using plyx::bench::printLine;
using plyx::bench::Probe;
using plyx::bench::runProbe;
using plyx::bench::writeJson;

namespace {

constexpr int kProbeTimeoutMs = 60000;
constexpr int kGrowth = 10;
constexpr double kTargetRatio = 1.5;
constexpr double kTargetMemoryMb = 60.0;
const QString kApiKey = QStringLiteral("bench-key");

QJsonArray readArray(const QDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
}

QJsonObject readObject(const QDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Copy k of a record: its id and the ids it refers to moved by k * 1000, its name marked with the copy.
QJsonObject copyOf(QJsonObject record, int k, const QStringList& idKeys, const QString& nameKey) {
    for (const QString& key : idKeys) {
        if (record.value(key).isDouble())
            record[key] = record.value(key).toInteger() + k * 1000;
    }
    if (!nameKey.isEmpty() && k > 0)
        record[nameKey] = record.value(nameKey).toString() + QStringLiteral(" %1").arg(k + 1);
    return record;
}

QJsonArray grown(const QJsonArray& records, const QStringList& idKeys, const QString& nameKey) {
    QJsonArray out;
    for (int k = 0; k < kGrowth; ++k) {
        for (const QJsonValue& record : records)
            out.append(copyOf(record.toObject(), k, idKeys, nameKey));
    }
    return out;
}

// The sample data with assessments, series, categories and stored values ten times over; the other files as
// they are.
bool writeGrownData(const QDir& sample, const QDir& target, QString& error) {
    for (const QFileInfo& file : sample.entryInfoList(QDir::Files)) {
        if (!QFile::copy(file.filePath(), target.filePath(file.fileName()))) {
            error = QStringLiteral("could not copy %1").arg(file.fileName());
            return false;
        }
    }
    for (const QString& name :
         {QStringLiteral("assessments.json"), QStringLiteral("assessments_dimensions.json"),
          QStringLiteral("assessment_values.json")})
        QFile::remove(target.filePath(name));

    const QJsonArray assessments = grown(readArray(sample, "assessments.json"),
                                         {"id", "assessment_series_id", "primary_assessment_id"}, "label");
    const QJsonArray values = grown(readArray(sample, "assessment_values.json"), {"id", "assessment_id"}, {});
    const QJsonObject dimensions = readObject(sample, "assessments_dimensions.json");
    QJsonArray categories;
    for (int k = 0; k < kGrowth; ++k) {
        for (const QJsonValue& value : dimensions.value("assessment_categories").toArray()) {
            QJsonObject category = copyOf(value.toObject(), k, {"id"}, "name");
            QJsonArray series;
            for (const QJsonValue& member : category.value("assessment_series").toArray())
                series.append(copyOf(member.toObject(), k, {"id"}, "name"));
            category["assessment_series"] = series;
            categories.append(category);
        }
    }
    const QJsonObject grownDimensions{
        {"assessment_series", grown(dimensions.value("assessment_series").toArray(), {"id"}, "name")},
        {"assessment_categories", categories}};
    if (assessments.isEmpty() || categories.isEmpty() ||
        !writeJson(target, "assessments.json", QJsonDocument(assessments)) ||
        !writeJson(target, "assessment_values.json", QJsonDocument(values)) ||
        !writeJson(target, "assessments_dimensions.json", QJsonDocument(grownDimensions))) {
        error = QStringLiteral("could not write the grown data to %1").arg(target.path());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plyx_bench_screens"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the assessments list from configuration to its first frame with rows, with the fixture's "
        "sample "
        "data and with it grown tenfold, and its memory over a bare window. Needs a display (xvfb-run -a)."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Measured runs of each kind (default 5)."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    parser.addOption(runsOption);
    parser.process(app);
    bool runsOk = false;
    const int runs = parser.value(runsOption).toInt(&runsOk);
    if (!runsOk || runs < 1) {
        printLine(QStringLiteral("plyx_bench_screens: --runs needs a positive number"));
        return 2;
    }

    const QString probe =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plyx_bench_screens_probe"));
    if (!QFileInfo(probe).isExecutable()) {
        printLine(QStringLiteral("plyx_bench_screens: no probe executable at %1").arg(probe));
        return 2;
    }

    QString error;
    QTemporaryDir grownDir;
    if (!grownDir.isValid() || !writeGrownData(QDir(PLYX_FIXTURE_DATA_DIR), QDir(grownDir.path()), error)) {
        printLine(
            QStringLiteral("plyx_bench_screens: %1").arg(error.isEmpty() ? "no temporary directory" : error));
        return 1;
    }
    plyx::bench::BenchBackend sampleBackend;
    plyx::bench::BenchBackend grownBackend;
    if (!sampleBackend.start(PLYX_FIXTURE_BACKEND, kApiKey, {"--data", PLYX_FIXTURE_DATA_DIR}, error) ||
        !grownBackend.start(PLYX_FIXTURE_BACKEND, kApiKey, {"--data", grownDir.path()}, error)) {
        printLine(QStringLiteral("plyx_bench_screens: %1").arg(error));
        return 1;
    }

    const QStringList sampleRun{"--list", sampleBackend.baseUrl(), kApiKey};
    const QStringList grownRun{"--list", grownBackend.baseUrl(), kApiKey};
    const QStringList baselineRun{"--baseline"};

    std::vector<double> sampleMs;
    std::vector<double> grownMs;
    std::vector<double> listKb;
    std::vector<double> baselineKb;
    std::map<QString, double> lines;
    for (int i = -1; i < runs; ++i) { // run -1 is the warm-up
        QList<QStringList> order{sampleRun, grownRun, baselineRun};
        if (i % 2 != 0)
            std::reverse(order.begin(), order.end());
        for (const QStringList& arguments : order) {
            const Probe run = runProbe(probe, arguments, kProbeTimeoutMs, {"rss-kb"});
            if (!run.error.isEmpty()) {
                printLine(QStringLiteral("plyx_bench_screens: run %1: %2").arg(i + 1).arg(run.error));
                return 1;
            }
            if (i < 0)
                continue;
            if (arguments == baselineRun) {
                baselineKb.push_back(run.values.at("rss-kb"));
            } else {
                const bool sample = arguments == sampleRun;
                (sample ? sampleMs : grownMs).push_back(run.values.at("rows-ms"));
                lines[sample ? "sample" : "grown"] = run.values.at("rows");
                if (sample)
                    listKb.push_back(run.values.at("rss-kb"));
            }
        }
    }

    const double sampleMedian = median(sampleMs);
    const double grownMedian = median(grownMs);
    const double ratio = grownMedian / sampleMedian;
    const double memoryMb = (median(listKb) - median(baselineKb)) / 1024.0;
    auto verdict = [](bool met) { return met ? QStringLiteral("met") : QStringLiteral("not met"); };

    printLine(
        QStringLiteral("screens: assessments list, configuration -> first frame with rows; median of %1 "
                       "interleaved runs each, after one warm-up")
            .arg(runs));
    printLine(QStringLiteral("sample data (%1 lines):  median %2 ms   runs: %3")
                  .arg(lines["sample"])
                  .arg(sampleMedian, 0, 'f', 1)
                  .arg(formatRuns(sampleMs)));
    printLine(QStringLiteral("grown x%1 (%2 lines):  median %3 ms   runs: %4")
                  .arg(kGrowth)
                  .arg(lines["grown"])
                  .arg(grownMedian, 0, 'f', 1)
                  .arg(formatRuns(grownMs)));
    printLine(QStringLiteral("ratio grown/sample: %1 (target: at most %2, %3)")
                  .arg(ratio, 0, 'f', 2)
                  .arg(kTargetRatio, 0, 'f', 1)
                  .arg(verdict(ratio <= kTargetRatio)));
    printLine(
        QStringLiteral("memory: list page %1 MB, bare window %2 MB, difference %3 MB (target: at most %4 MB, "
                       "%5)")
            .arg(median(listKb) / 1024.0, 0, 'f', 1)
            .arg(median(baselineKb) / 1024.0, 0, 'f', 1)
            .arg(memoryMb, 0, 'f', 1)
            .arg(kTargetMemoryMb, 0, 'f', 0)
            .arg(verdict(memoryMb <= kTargetMemoryMb)));
    return 0;
}
