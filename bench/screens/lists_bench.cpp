// Lists bench: the pages that list the backend's answers item by item, each with 10 items and with 1,000, in
// one run.
//
// Pages: the prescriptions list (the exercises shared among four body segments, as the sample data has: 10
// items are segments of 3, 3, 2 and 2, 1,000 are four of 250), the pre-generated sessions as the grid of
// every template, the same page as the recommended cards with one row per host category, the session
// overview of one workout (blocks of 10 exercises), and one assessment of each input kind (the sample's
// drop-down 12, multiple choice 21, discrete slider 14 and video slider 18) whose items are its answer
// values (the video slider shows none of them; its page reads them all the same). Each page is measured with
// three data directories written here for three fixture backends: 10 items, 1,000 items, and 10 items of
// which the first carries a name (for the assessments, a description) of 1 MB without a space.
//
// For each page:
// 1. time from the configuration to the first frame showing items (for the overview less the loading page's
//    2 s wait), at 1,000 items against 10: target at most 1.5 times;
// 2. the host's resident memory once the page has settled, at 1,000 items against 10: target at most 1.3;
// 3. how long an Escape waits before the window takes it, at 1,000 items and with the 1 MB text: the probe
//    posts an Escape every 10 ms from another thread from the configuration until the page has settled and
//    reports the longest wait (target at most 1 s); then one last Escape leaves the module, and how long
//    that took is printed too.
//
// Then the pages that play a video are left as a user leaves them (the probe's --leave, on the data of 10
// items): the video slider assessment with its information sheet open over it, the prescription player, and
// the workout player's exercise screen, each opened over a first page, and the assessment with a drop-down
// and no video as the baseline. Leaving steps through Escape ("Leave Anyway" on the exercise screen) until
// the module asks to close; printed are the longest one step held the window (target at most 50 ms), the
// time from the last step to the request to close, and the longest the window waited from the first step
// until every video was let go and its pipeline torn down, drawing the leaving pages included, with its ratio
// to the baseline's.
//
// Each measurement is a fresh probe process (plyx_bench_screens_probe); runs of the two sizes alternate,
// after one warm-up of each. The targets are information only: the program exits 0 whatever the numbers are.
//
//   xvfb-run -a build/<dir>/bench/screens/plyx_bench_lists [--runs 3] [--items 1000] [--pages a,b]
//     (the pages left are named leave-video-slider, leave-prescription-player and leave-exercise-screen)
//   build/<dir>/bench/screens/plyx_bench_lists --write-data DIR [--items 10] [--long-text]
//     writes the data directory of that size (for screenshots with the host) and exits.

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
#include <map>
#include <vector>

using plyx::bench::formatRuns;
using plyx::bench::median;
using plyx::bench::printLine;
using plyx::bench::Probe;
using plyx::bench::runProbe;
using plyx::bench::writeJson;

namespace {

constexpr int kProbeTimeoutMs = 180000;
constexpr int kSmallItems = 10;
constexpr int kSegments = 4;
constexpr int kBlockSize = 10;
constexpr qsizetype kLongTextBytes = 1024 * 1024;
// The session loading page waits this long before it fetches the workout.
constexpr double kSessionLoadingWaitMs = 2000.0;
constexpr double kTargetTimeRatio = 1.5;
constexpr double kTargetMemoryRatio = 1.3;
constexpr double kTargetEscapeMs = 1000.0;
constexpr double kTargetLeaveStepMs = 50.0;
const QString kApiKey = QStringLiteral("bench-key");
const QStringList kPictures{"squat.jpg", "stretch.jpg", "plank.jpg", "lunge.jpg", "pushup.jpg", "bridge.jpg"};

QJsonValue readJson(const QDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QString picture(int i) {
    return QStringLiteral("{{MEDIA}}/") + kPictures.at(i % kPictures.size());
}

// A name of 1 MB with no space in it, for the first item when `longText` is set.
QString nameOf(const QString& stem, int i, bool longText) {
    if (longText && i == 0)
        return QString(kLongTextBytes, QLatin1Char('W'));
    return QStringLiteral("%1 %2").arg(stem).arg(i + 1);
}

// The prescriptions: `items` exercises shared as evenly as they go among kSegments segments, each a copy of
// the sample's first exercise.
QJsonArray prescriptions(const QDir& sample, int items, bool longText) {
    const QJsonObject exercise = readJson(sample, "body_segment_exercises.json")
                                     .toArray()
                                     .first()
                                     .toObject()
                                     .value("prescribed_execises")
                                     .toArray()
                                     .first()
                                     .toObject();
    QJsonArray segments;
    for (int segment = 0, start = 0; segment < kSegments; ++segment) {
        const int end = start + items / kSegments + (segment < items % kSegments ? 1 : 0);
        QJsonArray exercises;
        for (int i = start; i < end; ++i) {
            QJsonObject copy = exercise;
            copy["id"] = 100000 + i;
            copy["name"] = nameOf(QStringLiteral("Exercise"), i, longText);
            copy["exercise_image"] = picture(i);
            copy["exercise_cues"] = QJsonArray();
            exercises.append(copy);
        }
        start = end;
        segments.append(QJsonObject{{"body_segment_id", segment + 1},
                                    {"status", "needs_attention"},
                                    {"label", QStringLiteral("Segment %1").arg(segment + 1)},
                                    {"prescribed_execises", exercises}});
    }
    return segments;
}

// The templates: `items` copies of the sample's first template; every tenth is recommended, and they carry
// the tags of the two host categories the category runs configure in turn.
QJsonArray templates(const QDir& sample, int items, bool longText) {
    const QJsonObject first = readJson(sample, "workout_templates.json").toArray().first().toObject();
    QJsonArray out;
    for (int i = 0; i < items; ++i) {
        QJsonObject copy = first;
        copy["id"] = 1000 + i;
        copy["name"] = nameOf(QStringLiteral("Session"), i, longText);
        copy["link_to_image"] = picture(i);
        QJsonArray tags{i % 2 == 0 ? "mobility" : "strength"};
        if (i % 10 == 0)
            tags.append("recommended");
        copy["tags"] = tags;
        out.append(copy);
    }
    return out;
}

// The workouts by template: template 7 becomes one workout of `items` exercises in blocks of 10, each a copy
// of the sample workout's first reps exercise.
QJsonObject workouts(const QDir& sample, int items, bool longText) {
    QJsonObject all = readJson(sample, "workouts.json").toObject();
    QJsonObject byTemplate = all.value("by_template").toObject();
    QJsonObject workout = byTemplate.value("7").toObject();
    QJsonObject body = workout.value("workout_template_body").toObject();
    const QJsonArray sampleBlocks = body.value("workout_blocks").toArray();
    const QJsonObject block = sampleBlocks.at(1).toObject();
    const QJsonObject exercise = block.value("exercises").toArray().first().toObject();
    QJsonArray blocks;
    for (int start = 0; start < items; start += kBlockSize) {
        QJsonArray exercises;
        for (int i = start; i < std::min(items, start + kBlockSize); ++i) {
            QJsonObject copy = exercise;
            QJsonObject data = copy.value("exercise_data").toObject();
            data["id"] = 100000 + i;
            data["name"] = nameOf(QStringLiteral("Exercise"), i, longText);
            data["exercise_image_url"] = picture(i);
            copy["exercise_data"] = data;
            copy["exercise_id"] = 100000 + i;
            exercises.append(copy);
        }
        QJsonObject copy = block;
        copy["block_name"] = QStringLiteral("Block %1").arg(start / kBlockSize + 1);
        copy["exercises"] = exercises;
        blocks.append(copy);
    }
    body["workout_blocks"] = blocks;
    workout["workout_template_body"] = body;
    byTemplate["7"] = workout;
    all["by_template"] = byTemplate;
    return all;
}

// The assessments of the sample with `items` answer values for each of the four measured here (12, 21, 14
// and 18), each a copy of the sample's first answer value.
QJsonArray assessments(const QDir& sample, int items, bool longText) {
    QJsonArray all = readJson(sample, "assessments.json").toArray();
    const QJsonObject value =
        all.first().toObject().value("available_assessment_values").toArray().first().toObject();
    for (qsizetype a = 0; a < all.size(); ++a) {
        QJsonObject assessment = all.at(a).toObject();
        const int id = assessment.value("id").toInt();
        if (id != 12 && id != 21 && id != 14 && id != 18)
            continue;
        QJsonArray values;
        for (int i = 0; i < items; ++i) {
            QJsonObject copy = value;
            copy["id"] = 100000 + i;
            copy["assessment_id"] = id;
            copy["description"] = nameOf(QStringLiteral("Answer"), i, longText);
            copy["value"] = QString::number(i + 1);
            copy["assessment_value_image"] = picture(i);
            values.append(copy);
        }
        assessment["available_assessment_values"] = values;
        all[a] = assessment;
    }
    return all;
}

// The sample data with the prescriptions, the templates, template 7's workout and four assessments' answer
// values at `items` items.
bool writeData(const QDir& sample, const QDir& target, int items, bool longText, QString& error) {
    for (const QFileInfo& file : sample.entryInfoList(QDir::Files)) {
        QFile::remove(target.filePath(file.fileName()));
        if (!QFile::copy(file.filePath(), target.filePath(file.fileName()))) {
            error = QStringLiteral("could not copy %1").arg(file.fileName());
            return false;
        }
    }
    for (const QString& name :
         {QStringLiteral("body_segment_exercises.json"), QStringLiteral("workout_templates.json"),
          QStringLiteral("workouts.json"), QStringLiteral("assessments.json")})
        QFile::remove(target.filePath(name));
    if (!writeJson(target, "body_segment_exercises.json",
                   QJsonDocument(prescriptions(sample, items, longText))) ||
        !writeJson(target, "workout_templates.json", QJsonDocument(templates(sample, items, longText))) ||
        !writeJson(target, "workouts.json", QJsonDocument(workouts(sample, items, longText))) ||
        !writeJson(target, "assessments.json", QJsonDocument(assessments(sample, items, longText)))) {
        error = QStringLiteral("could not write the data to %1").arg(target.path());
        return false;
    }
    return true;
}

struct Page {
    QString name;  // the probe's page argument
    QString title; // what the report calls it
    double subtractMs = 0;
};

struct Measured {
    std::vector<double> ms;
    std::vector<double> kb;
    std::vector<double> escapeMs;
    std::vector<double> leaveMs;
    double items = 0;
};

QString verdict(bool met) {
    return met ? QStringLiteral("met") : QStringLiteral("not met");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plyx_bench_lists"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows the prescriptions list, the pre-generated sessions, the session overview and an "
        "assessment of each input kind with 10 items and with 1,000 and prints the ratios of their "
        "first-frame times and memory, and how long an Escape waits at 1,000 items and with a 1 MB "
        "text. Needs a display (xvfb-run -a)."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Measured runs of each size (default 3)."),
                                        QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption itemsOption(QStringLiteral("items"),
                                         QStringLiteral("Items of the large data (default 1000)."),
                                         QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption writeOption(
        QStringLiteral("write-data"), QStringLiteral("Write the data directory of --items items and exit."),
        QStringLiteral("dir"));
    const QCommandLineOption longOption(QStringLiteral("long-text"),
                                        QStringLiteral("With --write-data: the first item's name is 1 MB."));
    const QCommandLineOption pagesOption(
        QStringLiteral("pages"),
        QStringLiteral("Measure only these pages, separated by commas (default all)."),
        QStringLiteral("names"));
    parser.addOptions({runsOption, itemsOption, writeOption, longOption, pagesOption});
    parser.process(app);
    bool runsOk = false;
    bool itemsOk = false;
    const int runs = parser.value(runsOption).toInt(&runsOk);
    const int items = parser.value(itemsOption).toInt(&itemsOk);
    if (!runsOk || runs < 1 || !itemsOk || items < 1) {
        printLine(QStringLiteral("plyx_bench_lists: --runs and --items need positive numbers"));
        return 2;
    }

    const QDir sample(QStringLiteral(PLYX_FIXTURE_DATA_DIR));
    QString error;
    if (parser.isSet(writeOption)) {
        const QDir target(parser.value(writeOption));
        if (!QDir().mkpath(target.path()) ||
            !writeData(sample, target, parser.isSet(itemsOption) ? items : kSmallItems,
                       parser.isSet(longOption), error)) {
            printLine(QStringLiteral("plyx_bench_lists: %1").arg(error));
            return 1;
        }
        return 0;
    }

    const QString probe =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plyx_bench_screens_probe"));
    if (!QFileInfo(probe).isExecutable()) {
        printLine(QStringLiteral("plyx_bench_lists: no probe executable at %1").arg(probe));
        return 2;
    }

    QTemporaryDir smallDir;
    QTemporaryDir largeDir;
    QTemporaryDir longDir;
    if (!smallDir.isValid() || !largeDir.isValid() || !longDir.isValid() ||
        !writeData(sample, QDir(smallDir.path()), kSmallItems, false, error) ||
        !writeData(sample, QDir(largeDir.path()), items, false, error) ||
        !writeData(sample, QDir(longDir.path()), kSmallItems, true, error)) {
        printLine(
            QStringLiteral("plyx_bench_lists: %1").arg(error.isEmpty() ? "no temporary directory" : error));
        return 1;
    }
    plyx::bench::BenchBackend smallBackend;
    plyx::bench::BenchBackend largeBackend;
    plyx::bench::BenchBackend longBackend;
    const QStringList media{"--media", PLYX_FIXTURE_MEDIA_DIR};
    if (!smallBackend.start(PLYX_FIXTURE_BACKEND, kApiKey, QStringList{"--data", smallDir.path()} + media,
                            error) ||
        !largeBackend.start(PLYX_FIXTURE_BACKEND, kApiKey, QStringList{"--data", largeDir.path()} + media,
                            error) ||
        !longBackend.start(PLYX_FIXTURE_BACKEND, kApiKey, QStringList{"--data", longDir.path()} + media,
                           error)) {
        printLine(QStringLiteral("plyx_bench_lists: %1").arg(error));
        return 1;
    }

    std::vector<Page> pages{
        {"prescriptions", "prescriptions list", 0},
        {"minis", "pre-generated sessions, grid", 0},
        {"minis-categories", "pre-generated sessions, recommended and category rows", 0},
        {"overview", "session overview (less the 2 s wait)", kSessionLoadingWaitMs},
        {"drop-down", "assessment, drop-down", 0},
        {"multiple-choice", "assessment, multiple choice", 0},
        {"discrete-slider", "assessment, discrete slider", 0},
        {"video-slider", "assessment, video slider (its slider shows once the video is ready)", 0},
    };
    // The pages that play a video, left as a user leaves them; the probe's page names, with "leave-" before
    // them for --pages.
    std::vector<Page> leftPages{
        {"video-slider", "assessment, video slider, with its information sheet open", 0},
        {"prescription-player", "prescription player", 0},
        {"exercise-screen", "workout player, exercise screen", 0},
    };
    if (parser.isSet(pagesOption)) {
        const QStringList chosen = parser.value(pagesOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
        std::erase_if(pages, [&](const Page& page) { return !chosen.contains(page.name); });
        std::erase_if(leftPages, [&](const Page& page) {
            return !chosen.contains(QStringLiteral("leave-") + page.name);
        });
        if (pages.empty() && leftPages.empty()) {
            printLine(QStringLiteral("plyx_bench_lists: --pages names none of the pages"));
            return 2;
        }
    }

    if (!pages.empty())
        printLine(QStringLiteral("lists: %1 items against %2, median of %3 interleaved runs each after one "
                                 "warm-up; Escape posted every 10 ms until the page settled")
                      .arg(items)
                      .arg(kSmallItems)
                      .arg(runs));
    for (const Page& page : pages) {
        Measured small;
        Measured large;
        Measured longText;
        for (int i = -1; i < runs; ++i) { // run -1 is the warm-up
            std::vector<std::pair<const plyx::bench::BenchBackend*, Measured*>> order{
                {&smallBackend, &small}, {&largeBackend, &large}};
            if (i % 2 != 0)
                std::reverse(order.begin(), order.end());
            if (i == runs - 1)
                order.emplace_back(&longBackend, &longText);
            for (const auto& [backend, measured] : order) {
                const Probe run = runProbe(probe, {"--page", page.name, backend->baseUrl(), kApiKey},
                                           kProbeTimeoutMs, {"rss-kb", "escape-max-ms"});
                if (!run.error.isEmpty()) {
                    printLine(QStringLiteral("plyx_bench_lists: run %1: %2").arg(i + 1).arg(run.error));
                    return 1;
                }
                if (i < 0)
                    continue;
                measured->ms.push_back(run.values.at("rows-ms") - page.subtractMs);
                measured->kb.push_back(run.values.at("rss-kb"));
                measured->escapeMs.push_back(run.values.at("escape-max-ms"));
                measured->leaveMs.push_back(run.values.at("escape-leave-ms"));
                measured->items = run.values.count("items") ? run.values.at("items") : 0;
            }
        }
        const double timeRatio = median(large.ms) / median(small.ms);
        const double memoryRatio = median(large.kb) / median(small.kb);
        const double escapeLarge = *std::max_element(large.escapeMs.begin(), large.escapeMs.end());
        const double escapeLong = *std::max_element(longText.escapeMs.begin(), longText.escapeMs.end());
        printLine(QStringLiteral("%1:").arg(page.title));
        printLine(
            QStringLiteral("  first frame with items: %1 items %2 ms (runs %3), %4 items %5 ms (runs %6); "
                           "ratio %7 (target at most %8, %9)")
                .arg(kSmallItems)
                .arg(median(small.ms), 0, 'f', 1)
                .arg(formatRuns(small.ms))
                .arg(items)
                .arg(median(large.ms), 0, 'f', 1)
                .arg(formatRuns(large.ms))
                .arg(timeRatio, 0, 'f', 2)
                .arg(kTargetTimeRatio, 0, 'f', 1)
                .arg(verdict(timeRatio <= kTargetTimeRatio)));
        printLine(
            QStringLiteral("  memory: %1 MB at %2 items, %3 MB at %4 items; ratio %5 (target at most %6, "
                           "%7)")
                .arg(median(small.kb) / 1024.0, 0, 'f', 1)
                .arg(kSmallItems)
                .arg(median(large.kb) / 1024.0, 0, 'f', 1)
                .arg(items)
                .arg(memoryRatio, 0, 'f', 2)
                .arg(kTargetMemoryRatio, 0, 'f', 1)
                .arg(verdict(memoryRatio <= kTargetMemoryRatio)));
        printLine(
            QStringLiteral("  longest Escape wait: %1 ms at %2 items, %3 ms with a 1 MB name (target at "
                           "most %4 ms, %5); leaving on Escape took %6 ms and %7 ms; items built "
                           "at %2: %8")
                .arg(escapeLarge, 0, 'f', 1)
                .arg(items)
                .arg(escapeLong, 0, 'f', 1)
                .arg(kTargetEscapeMs, 0, 'f', 0)
                .arg(verdict(escapeLarge <= kTargetEscapeMs && escapeLong <= kTargetEscapeMs))
                .arg(median(large.leaveMs), 0, 'f', 1)
                .arg(median(longText.leaveMs), 0, 'f', 1)
                .arg(large.items));
    }

    if (leftPages.empty())
        return 0;
    printLine(QStringLiteral("leaving the pages that play a video: %1 runs each after one warm-up, against "
                             "the drop-down assessment, which has none")
                  .arg(runs));
    struct Left {
        std::vector<double> waitMs;
        std::vector<double> stepMs;
        std::vector<double> closeMs;
    };
    const auto leave = [&](const QString& page, Left& left) {
        for (int i = -1; i < runs; ++i) { // run -1 is the warm-up
            const Probe run = runProbe(probe, {"--leave", page, smallBackend.baseUrl(), kApiKey},
                                       kProbeTimeoutMs, {"steps", "close-ms", "longest-wait-ms"});
            if (!run.error.isEmpty()) {
                printLine(QStringLiteral("plyx_bench_lists: leaving %1: %2").arg(page, run.error));
                return false;
            }
            if (i < 0)
                continue;
            double longestStep = 0;
            for (int step = 1; step <= static_cast<int>(run.values.at("steps")); ++step) {
                const auto held = run.values.find(QStringLiteral("step-%1-ms").arg(step));
                if (held != run.values.end())
                    longestStep = std::max(longestStep, held->second);
            }
            left.waitMs.push_back(run.values.at("longest-wait-ms"));
            left.stepMs.push_back(longestStep);
            left.closeMs.push_back(run.values.at("close-ms"));
        }
        return true;
    };
    Left baseline;
    if (!leave(QStringLiteral("drop-down"), baseline))
        return 1;
    for (const Page& page : leftPages) {
        Left left;
        if (!leave(page.name, left))
            return 1;
        const double step = median(left.stepMs);
        const double wait = median(left.waitMs);
        printLine(QStringLiteral("%1:").arg(page.title));
        printLine(
            QStringLiteral("  leaving: the longest step held the window %1 ms (runs %2), %3 ms without a "
                           "video (target at most %4 ms, %5); the module asked to close %6 ms after the "
                           "last step; until every video was let go the window waited at most %7 ms "
                           "(runs %8), %9 ms without a video, ratio %10")
                .arg(step, 0, 'f', 1)
                .arg(formatRuns(left.stepMs))
                .arg(median(baseline.stepMs), 0, 'f', 1)
                .arg(kTargetLeaveStepMs, 0, 'f', 0)
                .arg(verdict(step <= kTargetLeaveStepMs))
                .arg(median(left.closeMs), 0, 'f', 1)
                .arg(wait, 0, 'f', 1)
                .arg(formatRuns(left.waitMs))
                .arg(median(baseline.waitMs), 0, 'f', 1)
                .arg(wait / std::max(median(baseline.waitMs), 0.1), 0, 'f', 2));
    }
    return 0;
}
