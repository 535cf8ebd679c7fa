// The prescriptions repository over a replaced transport: which segments it keeps and in what order, the
// request it sends, which failures it wraps, and that a call outlives the repository that started it.

#include "features/prescriptions/data/prescriptions_repository.h"
#include "test_support.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace plyx::prescriptions {
namespace {

using api::ApiClientError;
using api::Headers;
using api::PlyxApi;
using api::Response;
using api::testing::run;

// Builds the JSON for one exercise from its id alone: recommended_duration is id * 3, so exercise
// 5 gives 15, which is checked below. The single cue's exercise_id repeats the id.
std::string exercise(int id) {
    return "{\"id\": " + std::to_string(id) + R"(, "name": "E)" + std::to_string(id) +
           R"(", "is_bilateral": true, "recommended_duration": )" + std::to_string(id * 3) +
           R"(, "exercise_video": "v.mp4", "exercise_image": "i.jpg", "exercise_audio_cue": "c.mp3",
           "exercise_audio_name": "n.mp3", "exercise_cues": [{"id": 9, "exercise_id": )" +
           std::to_string(id) + R"(, "label": "L"}]})";
}

// A segment with the given exercise ids; an empty list is a segment without exercises.
std::string segment(int id, std::initializer_list<int> exercises) {
    // Status and label come from the id, so segment 3 gives "st3" and "Seg3", which describe()
    // reads back. The exercise array key is written as it stands here.
    std::string out = "{\"body_segment_id\": " + std::to_string(id) + R"(, "status": "st)" +
                      std::to_string(id) + R"(", "label": "Seg)" + std::to_string(id) +
                      R"(", "prescribed_execises": [)";
    // Puts a separator only between exercises, so an empty list leaves "[]".
    bool first = true;
    for (int e : exercises) {
        out += (first ? "" : ", ") + exercise(e);
        first = false;
    }
    return out + "]}";
}

std::string list(std::initializer_list<std::string> items) {
    std::string out = "[";
    for (const std::string& item : items)
        out += (out.size() > 1 ? ", " : "") + item;
    return out + "]";
}

// Wraps the payload in the {"result": ...} envelope that every fixture body uses.
QByteArray result(const std::string& payload) {
    return QByteArray::fromStdString("{\"result\": " + payload + "}");
}

// A client whose transport answers every GET through `answer` a moment later and logs the request.
std::shared_ptr<PlyxApi> clientAnswering(std::function<Response(const QUrl&)> answer,
                                         std::shared_ptr<QStringList> log = nullptr) {
    auto client = std::make_shared<PlyxApi>(QStringLiteral("k"), QStringLiteral("http://h:81"));
    // answer and log are captured by value, so the shared log outlives this function and the
    // caller reads it after the calls.
    client->setGetFunction([answer, log](QUrl url, Headers) -> QCoro::Task<Response> {
        // Logs the path, plus "?query" only when a query exists, so the exercise request is logged
        // as a bare path.
        if (log)
            log->append(url.path() + (url.hasQuery() ? '?' + url.query() : QString()));
        // The 1 ms sleep means the answer always arrives later, so a started call is still pending
        // when the caller gets its task. The test where the repository goes mid-call relies on
        // this.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return answer(url);
    });
    return client;
}

// The segments as "<id>/<status>/<label>[<exercise ids>]" joined by spaces.
std::string describe(const QList<api::BodySegmentExercise>& segments) {
    std::string out;
    for (const api::BodySegmentExercise& s : segments) {
        // Spaces separate segments, with none before the first one.
        out += (out.empty() ? "" : " ") + std::to_string(s.bodySegmentId) + "/" + s.status.toStdString() +
               "/" + s.label.toStdString() + "[";
        // A comma goes in unless the last character is the opening bracket, giving "[11,12]" and
        // "[]" for no exercises.
        for (const api::PrescribedExercise& e : s.prescribedExercises)
            out += (out.back() == '[' ? "" : ",") + std::to_string(e.id);
        out += "]";
    }
    return out;
}

TEST(PrescriptionsRepository, KeepsOnlySegmentsWithExercisesInBackendOrder) {
    struct Case {
        const char* name;
        std::string body;
        const char* expected;
    };
    // Segments without exercises must vanish wherever they stand. The survivors keep the backend's
    // order of segments and exercises, such as 93,91,92, with no sorting.
    const Case cases[] = {
        {"no segments", "[]", ""},
        {"every segment empty", list({segment(1, {}), segment(2, {})}), ""},
        {"empty segments dropped wherever they stand",
         list({segment(3, {}), segment(1, {11, 12}), segment(4, {}), segment(2, {21}), segment(5, {})}),
         "1/st1/Seg1[11,12] 2/st2/Seg2[21]"},
        {"backend order of segments and of exercises kept, not sorted",
         list({segment(9, {93, 91, 92}), segment(2, {22, 21})}), "9/st9/Seg9[93,91,92] 2/st2/Seg2[22,21]"},
    };
    for (const Case& c : cases) {
        const QByteArray body = result(c.body);
        // Each case gets its own repository and client, and the body is copied into the answering
        // lambda.
        PrescriptionsRepository repository(clientAnswering([body](const QUrl&) {
            return Response{200, {}, body};
        }));
        EXPECT_EQ(describe(run(repository.getBodySegmentExercises(QStringLiteral("u")))), c.expected)
            << c.name;
    }
}

// Only segment 1 survives. It must equal the same record parsed directly with fromJson, so the
// repository changes no field of what it keeps.
TEST(PrescriptionsRepository, KeptSegmentsEqualTheBackendsFieldByField) {
    const std::string body = list({segment(1, {4, 5}), segment(2, {})});
    // Capturing by reference works because body outlives every synchronous run() below.
    PrescriptionsRepository repository(clientAnswering([&](const QUrl&) {
        return Response{200, {}, result(body)};
    }));
    const QList<api::BodySegmentExercise> kept = run(repository.getBodySegmentExercises(QStringLiteral("u")));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0],
              api::BodySegmentExercise::fromJson(json::parse(QByteArray::fromStdString(segment(1, {4, 5})))));
    // Exercise 5 has recommended_duration 5 * 3 = 15.
    EXPECT_EQ(kept[0].prescribedExercises[1].recommendedDuration, 15);
    EXPECT_EQ(kept[0].prescribedExercises[1].exerciseAudioName, QStringLiteral("n.mp3"));
}

// In the query, the space in "user 1+2" must be encoded as "+" and the literal plus as "%2B". The
// exercise request carries no query at all.
TEST(PrescriptionsRepository, SendsOneRequestForTheUserAndOneForAnExercise) {
    auto log = std::make_shared<QStringList>();
    PrescriptionsRepository repository(clientAnswering(
        [](const QUrl& url) {
            // Routes by path: exercise fetches get exercise 7, and any other path gets an empty
            // list.
            return url.path().startsWith(QStringLiteral("/api/v1/partner_exercises/"))
                       ? Response{200, {}, result(exercise(7))}
                       : Response{200, {}, result("[]")};
        },
        log));
    run(repository.getBodySegmentExercises(QStringLiteral("user 1+2")));
    EXPECT_EQ(run(repository.getPrescribedExercise(7)).name, QStringLiteral("E7"));
    EXPECT_EQ(
        *log,
        (QStringList{
            "/api/v1/body_segments/body_segment_exercises?user_id=user+1%2B2&exclude_all_equipment=true",
            "/api/v1/partner_exercises/7"}));
}

// The pending task must finish with the backend's segment even though the repository was destroyed
// before the delayed answer arrived.
TEST(PrescriptionsRepository, KeepsItsClientWhenTheRepositoryGoesDuringACall) {
    auto repository = std::make_unique<PrescriptionsRepository>(clientAnswering([](const QUrl&) {
        return Response{200, {}, result(list({segment(1, {11})}))};
    }));
    QCoro::Task<QList<api::BodySegmentExercise>> call =
        repository->getBodySegmentExercises(QStringLiteral("u"));
    repository.reset(); // a configuration message replaced the client and the repository
    EXPECT_EQ(describe(run(std::move(call))), "1/st1/Seg1[11]");
}

// Names the kind of exception a call throws, or "none" when it returns. The first matching handler
// wins, so if any of these types derive from another, the more specific one must stay above it.
std::string kindOf(const std::function<void()>& call) {
    try {
        call();
        return "none";
    } catch (const GetBodySegmentExercisesFailure&) {
        return "GetBodySegmentExercisesFailure";
    } catch (const GetPrescribedExerciseFailure&) {
        return "GetPrescribedExerciseFailure";
    } catch (const ApiClientError&) {
        return "ApiClientError";
    } catch (const api::HttpClientError&) {
        return "HttpClientError";
    } catch (const api::DecodingError&) {
        return "DecodingError";
    }
}

// HTTP error statuses and unreadable or mistyped JSON must become the call's own failure type. A
// transport failure or a body that is not text must pass through as the client's exception.
TEST(PrescriptionsRepository, WrapsOnlyTheClientsOwnErrors) {
    struct Case {
        const char* name;
        bool segments; // which call: the segments or one exercise
        int status;    // 0: the transport fails; -1: a body that is not text
        QByteArray body;
        const char* kind;
    };
    const Case cases[] = {
        {"segments 500", true, 500, "boom", "GetBodySegmentExercisesFailure"},
        {"segments 200 unreadable JSON", true, 200, "{\"result\": [{", "GetBodySegmentExercisesFailure"},
        {"segments 200 wrong record", true, 200, "{\"result\": [{\"body_segment_id\": \"x\"}]}",
         "GetBodySegmentExercisesFailure"},
        {"segments unreachable", true, 0, {}, "HttpClientError"},
        {"segments not text", true, -1, {}, "DecodingError"},
        {"exercise 404", false, 404, "gone", "GetPrescribedExerciseFailure"},
        {"exercise 500", false, 500, "boom", "GetPrescribedExerciseFailure"},
        {"exercise unreachable", false, 0, {}, "HttpClientError"},
        {"exercise not text", false, -1, {}, "DecodingError"},
    };
    for (const Case& c : cases) {
        auto client = std::make_shared<PlyxApi>(QStringLiteral("k"), QStringLiteral("http://h:81"));
        // The case is copied into each client's lambda, so every iteration answers from its own
        // case.
        client->setGetFunction([c](QUrl, Headers) -> QCoro::Task<Response> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            // Throwing after the sleep makes the failure happen inside the pending call, as a
            // refused connection would.
            if (c.status == 0)
                throw api::HttpClientError("connection refused");
            // These body bytes are not valid UTF-8, yet the declared charset says UTF-8, so
            // reading the body as text fails.
            if (c.status == -1)
                co_return api::testing::response(200, QByteArray("\xff\xfe not text"),
                                                 QByteArray("application/json; charset=utf-8"));
            // Any other status returns the case's body unchanged, including error statuses such as
            // 404 and 500.
            co_return Response{c.status, {}, c.body};
        });
        PrescriptionsRepository repository(client);
        // The result is discarded, because only the kind of exception thrown is compared.
        EXPECT_EQ(kindOf([&] {
                      if (c.segments)
                          (void)run(repository.getBodySegmentExercises(QStringLiteral("u")));
                      else
                          (void)run(repository.getPrescribedExercise(3));
                  }),
                  c.kind)
            << c.name;
    }
}

} // namespace
} // namespace plyx::prescriptions
