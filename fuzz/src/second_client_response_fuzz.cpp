// The second client's answer reading: the envelope alone (which must fail only with its own error kinds),
// then the whole repository operation over a transport that gives the same answer (which must end in its
// value or in a GeneralError).
//
// Input: a byte picking the operation, a byte picking the status, a byte picking the content type (the last
// choice takes it from the input up to a line break), then the body.

#include "fuzz_support.h"

#include "features/health_score/data/health_score_repository.h"
#include "features/workout/data/workout_repository.h"
#include "services/second_client.h"

#include <array>
#include <functional>

using namespace plyx;

namespace {

const QString kApiKey = QStringLiteral("fuzz-api-key-77d1");

QCoro::Task<api::Response> answerAtOnce(api::Response response) {
    co_return response;
}

struct Repositories {
    std::shared_ptr<workout::IWorkoutRepository> workouts;
    std::shared_ptr<health::IHealthScoreRepository> health;
};

using Operation = std::function<void(const Repositories&)>;

template <class Start> Operation operation(const char* name, Start start) {
    return [name, start](const Repositories& r) { fuzz::rethrowIfFailed(fuzz::finishNow(start(r), name)); };
}

const std::vector<Operation>& operations() {
    static const std::vector<Operation> all = {
        operation("fetchEquipment", [](const Repositories& r) { return r.workouts->fetchEquipment(); }),
        operation("fetchTemplateAttributes",
                  [](const Repositories& r) { return r.workouts->fetchTemplateAttributes(); }),
        operation(
            "getWorkoutFromAttributes",
            [](const Repositories& r) {
                workout::WorkoutAttributes attributes{{QStringLiteral("modality"), QStringLiteral("Yoga")}};
                return r.workouts->getWorkoutFromAttributes(attributes);
            }),
        operation("getWorkout",
                  [](const Repositories& r) { return r.workouts->getWorkout(QStringLiteral("u"), 7); }),
        operation("getPregeneratedWorkouts",
                  [](const Repositories& r) {
                      return r.workouts->getPregeneratedWorkouts(QStringLiteral("u"),
                                                                 QStringLiteral("recommended"));
                  }),
        operation("getUserBodyFlags",
                  [](const Repositories& r) { return r.health->getUserBodyFlags(QStringLiteral("u")); }),
        operation("getUserHealthScore",
                  [](const Repositories& r) { return r.health->getUserHealthScore(QStringLiteral("u")); }),
    };
    return all;
}

constexpr std::array<int, 12> kStatuses = {200, 200, 200, 200, 201, 299, 204, 404, 500, 302, 199, 0};

const std::array<QByteArray, 9>& contentTypes() {
    static const std::array<QByteArray, 9> all = {
        QByteArray(), // no Content-Type header
        "application/json",
        "application/json; charset=utf-8",
        "application/json; charset=iso-8859-1",
        "application/json; charset=us-ascii",
        "application/json; charset=utf-16",
        "application/json; charset=",
        "",
        "from the input",
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ensureApplication();
    fuzz::Input input(data, size);
    const Operation& run = operations()[input.byte() % operations().size()];
    api::Response response = fuzz::responseFrom(input, kStatuses, contentTypes());

    if (response.status >= 200 && response.status <= 299) {
        fuzz::succeedsOrThrows<json::JsonError, api::DecodingError, GeneralError>("envelopeResult", [&] {
            (void)second_client::envelopeResult(response, QStringLiteral("Error fuzz"));
        });
    }

    DioClient client(QStringLiteral("http://h/base/"), {{"authorization", "Apikey " + kApiKey.toUtf8()}});
    client.setGetFunction([response](QUrl, api::Headers) { return answerAtOnce(response); });
    state::ProviderContainer container(nullptr, {dioProvider.overrideWithValue(client)});
    const Repositories repositories{container.read(workout::workoutRepositoryProvider),
                                    container.read(health::healthScoreRepositoryProvider)};
    std::string message;
    fuzz::succeedsOrThrows<GeneralError>("the repository operation", [&] {
        try {
            run(repositories);
        } catch (const GeneralError& error) {
            message = error.what();
            throw;
        }
    });
    // Error texts and log lines name the kind of failure and quote nothing of the answer but the backend's
    // "error_message", in which any echo of the key is masked. So the key never shows in them, in any letter
    // case, whatever the answer holds.
    if (QString::fromStdString(message).contains(kApiKey, Qt::CaseInsensitive)) {
        fuzz::finding("an error text holds the API key: " + message);
    }
    const QString log = fuzz::takeLog();
    if (log.contains(kApiKey, Qt::CaseInsensitive)) {
        fuzz::finding("a log line holds the API key: " + log.toStdString());
    }
    return 0;
}
