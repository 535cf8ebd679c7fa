// Decode bench: reads a large generated list of workouts (about 1 MB of JSON) into records, and in the same
// run parses the same text with nlohmann alone. Prints the median of each and their ratio. A bench, not a
// test: it always exits 0 once the text reads.
//
//   build/<dir>/bench/decode/plyx_bench_decode [--runs 21] [--size-kb 1024] [--data <fixture data dir>]

#include "bench_stats.h"

#include "features/workout/domain/workout.h"

#include <plyx/json/reader.h>

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

using plyx::bench::median;

using plyx::json::Json;
using plyx::workout::Workout;

namespace {

// The sample workouts of the fixture backend that read, as a list (the samples include one made not to).
QList<Json> sampleWorkouts(const QString& dataDir) {
    QFile file(dataDir + QStringLiteral("/workouts.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    }
    QByteArray text = file.readAll();
    text.replace("{{MEDIA}}", "http://127.0.0.1:8080/media");
    const Json data = Json::parse(text.cbegin(), text.cend());
    QList<Json> samples;
    for (const auto& [key, workout] : data.at("by_template").items()) {
        try {
            (void)Workout::fromJson(workout);
            samples.append(workout);
        } catch (const std::exception&) {
        }
    }
    samples.append(data.at("from_attributes"));
    return samples;
}

// A {"success": true, "result": [...]} answer holding at least `bytes` of workouts, each a sample with an id
// and a name of its own.
QByteArray generatedAnswer(const QList<Json>& samples, qsizetype bytes, int* count) {
    Json list = Json::array();
    qsizetype size = 0;
    int n = 0;
    while (size < bytes) {
        Json workout = samples[n % samples.size()];
        workout["id"] = 100000 + n;
        auto& body = workout["workout_template_body"];
        body["workout_name"] = body["workout_name"].get<std::string>() + " #" + std::to_string(n);
        size += qsizetype(workout.dump().size()) + 1;
        list.push_back(std::move(workout));
        ++n;
    }
    *count = n;
    const Json answer = {{"success", true}, {"result", std::move(list)}};
    const std::string text = answer.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

template <class F> double milliseconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Keeps a result alive so the work is not optimised away.
volatile std::size_t g_sink = 0;

} // namespace

int main(int argc, char** argv) {
    int runs = 21;
    qsizetype sizeKb = 1024;
    QString dataDir = QStringLiteral(PLYX_FIXTURE_DATA_DIR);
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--size-kb") == 0) {
            sizeKb = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--data") == 0) {
            dataDir = QString::fromLocal8Bit(argv[i + 1]);
        }
    }

    try {
        int count = 0;
        const QByteArray text = generatedAnswer(sampleWorkouts(dataDir), sizeKb * 1024, &count);

        // Reading into records: parse with the module's reader, unwrap, read every workout.
        const auto readRecords = [&] {
            const Json answer = plyx::json::parse(text);
            const plyx::json::ObjectReader envelope(answer, QStringLiteral("answer"));
            QList<Workout> workouts;
            for (const plyx::json::ObjectReader& element : envelope.objectList("result")) {
                workouts.append(Workout::read(element));
            }
            return workouts;
        };
        if (readRecords().size() != count) {
            std::fprintf(stderr, "read a different number of workouts than generated\n");
            return 1;
        }
        // One warm-up of each, then the timed runs, the two kinds taking turns so that both meet the same
        // load of the machine.
        const auto parseAlone = [&] { g_sink = Json::parse(text.cbegin(), text.cend()).size(); };
        const auto intoRecords = [&] { g_sink = std::size_t(readRecords().size()); };
        parseAlone();
        std::vector<double> parseTimes;
        std::vector<double> recordTimes;
        for (int i = 0; i < runs; ++i) {
            parseTimes.push_back(milliseconds(parseAlone));
            recordTimes.push_back(milliseconds(intoRecords));
        }
        const double parseOnly = median(parseTimes);
        const double records = median(recordTimes);

        std::printf("decode bench: %d workouts, %.1f KB of JSON, %d runs (medians)\n", count,
                    double(text.size()) / 1024.0, runs);
        std::printf("  nlohmann parse alone:       %8.2f ms\n", parseOnly);
        std::printf("  parse + read into records:  %8.2f ms\n", records);
        std::printf("  ratio: %.2f (target at most 1.50)\n", records / parseOnly);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "decode bench failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
