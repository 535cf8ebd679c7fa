// The first backend client's response reading: status, content type and body of an answer, through the
// resource operation that reads it (status rule, charset decoding, JSON, "result", record readers).
//
// Input: a byte picking the operation, a byte picking the status, a byte picking the content type (the last
// choice takes it from the input up to a line break), then the body.

#include "fuzz_support.h"

#include "plyx_api.h"

#include <array>
#include <functional>
#include <utility>

using namespace plyx;
using namespace plyx::api;

namespace {

const QString kApiKey = QStringLiteral("fuzz-api-key-3f9c");

QCoro::Task<Response> answerAtOnce(Response response) {
    co_return response;
}

using Operation = std::function<void(PlyxApi&)>;

template <class Start> Operation operation(const char* name, Start start) {
    return [name, start](PlyxApi& client) { fuzz::rethrowIfFailed(fuzz::finishNow(start(client), name)); };
}

const std::vector<Operation>& operations() {
    static const std::vector<Operation> all = {
        operation("getAssessments", [](PlyxApi& c) { return c.assessmentsResource().getAssessments(); }),
        operation("getAssessment", [](PlyxApi& c) { return c.assessmentsResource().getAssessment(12); }),
        operation("getUserAssessmentsValues",
                  [](PlyxApi& c) {
                      return c.assessmentsResource().getUserAssessmentsValues(QStringLiteral("u 1"));
                  }),
        operation("getAssessmenstDimensions",
                  [](PlyxApi& c) { return c.assessmentsResource().getAssessmenstDimensions(); }),
        operation("submitAssessmentValue",
                  [](PlyxApi& c) {
                      AssessmentValueMap values;
                      values.set(12, QStringLiteral("3"));
                      return c.assessmentsResource().submitAssessmentValue(values, QStringLiteral("u"));
                  }),
        operation("getBodySegmentExercises",
                  [](PlyxApi& c) {
                      return c.prescriptionsResource().getBodySegmentExercises(QStringLiteral("u"));
                  }),
        operation("getPrescribedExercise",
                  [](PlyxApi& c) { return c.prescriptionsResource().getPrescribedExercise(101); }),
        operation("nextPage",
                  [](PlyxApi& c) { return c.reliefResource().nextPage(AssessmentValueMap(), 1, 2); }),
        operation("getConfiguration",
                  [](PlyxApi& c) { return c.configurationResource().getConfiguration(); }),
        operation("submitEvent",
                  [](PlyxApi& c) {
                      UserEvent event;
                      event.userId = QStringLiteral("u");
                      event.name = QStringLiteral("workout_started");
                      return c.eventsResource().submitEvent(event);
                  }),
    };
    return all;
}

constexpr std::array<int, 16> kStatuses = {200, 200, 200, 200, 404, 404, 500, 302,
                                           201, 204, 299, 400, 0,   -1,  99,  999};

const std::array<QByteArray, 15>& contentTypes() {
    static const std::array<QByteArray, 15> all = {
        QByteArray(), // no Content-Type header
        "application/json",
        "application/json; charset=utf-8",
        "application/json; charset=UTF-8",
        "application/json;charset=\"utf-8\"",
        "application/json; charset=iso-8859-1",
        "text/plain; charset=ISO-8859-1",
        "application/json; charset=us-ascii",
        "application/json; charset=latin1",
        "application/json; charset=utf-16",
        "application/json; charset=",
        "application/json; charset",
        "; charset=utf-8; charset=latin1",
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
    Response response = fuzz::responseFrom(input, kStatuses, contentTypes());

    static PlyxApi client(kApiKey, QStringLiteral("http://127.0.0.1:1/base?fixed=1"));
    client.setGetFunction([response](QUrl, Headers) { return answerAtOnce(response); });
    client.setPostFunction([response](QUrl, Headers, QString) { return answerAtOnce(response); });

    std::string message;
    fuzz::succeedsOrThrows<ApiClientError, DecodingError>("the resource operation", [&] {
        try {
            run(client);
        } catch (const std::exception& error) {
            message = error.what();
            throw;
        }
    });
    // Error texts and log lines name the kind of failure and quote nothing of the answer, so the key never
    // shows in them, in any letter case, whatever the answer holds (a backend may echo it anywhere).
    if (QString::fromStdString(message).contains(kApiKey, Qt::CaseInsensitive)) {
        fuzz::finding("an error text holds the API key: " + message);
    }
    const QString log = fuzz::takeLog();
    if (log.contains(kApiKey, Qt::CaseInsensitive)) {
        fuzz::finding("a log line holds the API key: " + log.toStdString());
    }
    return 0;
}
