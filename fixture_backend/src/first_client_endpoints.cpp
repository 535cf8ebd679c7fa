/*
 * Registers the assessment, exercise and relief-flow routes. Each request reads its fixture data
 * through BackendState::loadJson, so edits to the data files take effect on the next request.
 * Posted assessment values are checked in full and kept in state.assessmentValues; GET
 * assessment_values returns the data file's values for the user followed by these. The relief
 * route walks a flow graph from the posted current node, choosing the next node by the answers
 * sent with the request.
 */
#include "first_client_endpoints.h"

#include <QUrl>

#include <limits>
#include <optional>
#include <string>

namespace plyx::fixture {

namespace {

using nlohmann::ordered_json;

// A query value as a form decodes it: "+" is a space, "%2B" a plus sign.
std::optional<std::string> formValue(const QUrlQuery& query, const QString& key) {
    if (!query.hasQueryItem(key))
        return std::nullopt;
    // The value is taken still encoded so a literal "+" can be told from "%2B": "a+b%2Bc" becomes
    // "a b+c". A key that is present but empty gives an empty string, not none.
    QString encoded = query.queryItemValue(key, QUrl::FullyEncoded);
    encoded.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(encoded.toUtf8()).toStdString();
}

// A decimal id of a path segment, or none.
std::optional<qint64> pathId(const QString& segment) {
    bool ok = false;
    const qint64 id = segment.toLongLong(&ok);
    // toLongLong accepts a leading plus, so it is refused here along with negatives: "+5" and "-1"
    // give none, "12" gives 12.
    return ok && id >= 0 && !segment.startsWith(u'+') ? std::optional(id) : std::nullopt;
}

const ordered_json* findById(const ordered_json& records, const char* key, qint64 id) {
    // Only an integer under `key` can match, so a record holding the id as text, such as "5", is
    // passed over; the first match wins.
    for (const ordered_json& record : records) {
        const auto it = record.find(key);
        if (it != record.end() && it->is_number_integer() && it->get<qint64>() == id)
            return &record;
    }
    return nullptr;
}

// The backend's number for a user: stable for a user id, different for most.
qint64 plyxUserId(const std::string& userId) {
    qint64 sum = 0;
    for (unsigned char c : userId)
        sum = (sum * 31 + c) % 100000;
    return 1000 + sum;
}

// The id of a decimal key without a sign or a leading zero, up to the largest signed 64-bit integer.
std::optional<qint64> decimalKey(const std::string& key) {
    // "0" is accepted, while "01" and "+1" are refused.
    if (key.empty() || (key.size() > 1 && key.front() == '0'))
        return std::nullopt;
    quint64 value = 0;
    for (char c : key) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<quint64>(c - '0');
        // Checked before multiplying: "9223372036854775807" is accepted, and "9223372036854775808"
        // gives none.
        if (value > (quint64(std::numeric_limits<qint64>::max()) - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return static_cast<qint64>(value);
}

// Checks one submission and stores its values, each replacing an earlier posted value of the same user and
// assessment. Returns an error text, or empty when stored.
std::string storeSubmission(BackendState& state, const ordered_json& body) {
    // Every submission is checked before anything is stored, so the first error returned leaves
    // state.assessmentValues unchanged.
    if (!body.is_array())
        return "the body must be an array";
    const ordered_json& assessments = state.loadJson("assessments.json");
    std::vector<ordered_json> accepted;
    for (const ordered_json& submission : body) {
        if (!submission.is_object())
            return "each submission must be an object";
        const auto user = submission.find("user_id");
        const auto values = submission.find("assessment_values");
        if (user == submission.end() || !user->is_string())
            return "\"user_id\" must be a text";
        if (values == submission.end() || !values->is_object())
            return "\"assessment_values\" must be an object";
        for (const auto& [key, answer] : values->items()) {
            const std::optional<qint64> id = decimalKey(key);
            if (!id)
                return "\"" + key + "\" is not an assessment id";
            const qint64 assessmentId = *id;
            const ordered_json* assessment = findById(assessments, "id", assessmentId);
            if (assessment == nullptr)
                return "unknown assessment " + key;
            // Every stored record has all eight fields; "id" stays null until the record is
            // stored, and the unused answer fields stay null.
            ordered_json stored = {{"id", nullptr},
                                   {"user_id", *user},
                                   {"plyx_user_id", plyxUserId(user->get<std::string>())},
                                   {"partner_id", (*assessment)["partner_id"]},
                                   {"assessment_id", assessmentId},
                                   {"value", nullptr},
                                   {"left_value", nullptr},
                                   {"right_value", nullptr}};
            // An answer is either one text or an object with exactly the two text fields
            // left_value and right_value.
            if (answer.is_string()) {
                stored["value"] = answer;
            } else if (answer.is_object() && answer.size() == 2 && answer.contains("left_value") &&
                       answer["left_value"].is_string() && answer.contains("right_value") &&
                       answer["right_value"].is_string()) {
                stored["left_value"] = answer["left_value"];
                stored["right_value"] = answer["right_value"];
            } else {
                return "the answer of " + key + " must be a text or {\"left_value\", \"right_value\"}";
            }
            accepted.push_back(std::move(stored));
        }
    }
    for (ordered_json& stored : accepted) {
        // Records accepted earlier in this same body are also replaced, so the last answer for a
        // user and assessment is the one kept.
        std::erase_if(state.assessmentValues, [&](const ordered_json& earlier) {
            return earlier["user_id"] == stored["user_id"] &&
                   earlier["assessment_id"] == stored["assessment_id"];
        });
        // The id is 1000 plus the number of records kept after the removal: with three stored and
        // none replaced, the new record gets 1003.
        stored["id"] = 1000 + static_cast<qint64>(state.assessmentValues.size());
        state.assessmentValues.push_back(std::move(stored));
    }
    return {};
}

// The node that follows `node`: the first branch whose assessment was answered with one of its values, else
// "next". Null ends the flow.
ordered_json nextNode(const ordered_json& node, const ordered_json& answers) {
    // Branches are tried in order; only text answers can match, so a left/right answer never
    // chooses a branch.
    for (const ordered_json& branch : node.value("branches", ordered_json::array())) {
        const std::string key = std::to_string(branch["assessment_id"].get<qint64>());
        const auto answer = answers.find(key);
        if (answer == answers.end() || !answer->is_string())
            continue;
        for (const ordered_json& value : branch["values"]) {
            if (value == *answer)
                return branch["next"];
        }
    }
    // With no matching branch the node's "next" is used, and a node without one ends the flow.
    return node.value("next", ordered_json(nullptr));
}

} // namespace

void addFirstClientEndpoints(Router& router, BackendState& state) {
    router.add("GET", "/api/v1/assessments",
               [&state](const Request&) { return Reply::result(state.loadJson("assessments.json")); });

    router.add("GET", "/api/v1/assessments/:id", [&state](const Request& request) {
        const std::optional<qint64> id = pathId(request.params.value("id"));
        const ordered_json& assessments = state.loadJson("assessments.json");
        // A malformed id gets the same 404 as an unknown one.
        const ordered_json* assessment = id ? findById(assessments, "id", *id) : nullptr;
        return assessment ? Reply::result(*assessment) : Reply::error(404, "assessment not found");
    });

    router.add("GET", "/api/v1/assessments_dimensions", [&state](const Request&) {
        return Reply::result(state.loadJson("assessments_dimensions.json"));
    });

    // The user's values: those in the data first, then the posted ones.
    router.add("GET", "/api/v1/assessment_values", [&state](const Request& request) {
        const std::optional<std::string> userId = formValue(request.query, "user_id");
        if (!userId)
            return Reply::error(400, "user_id is required");
        ordered_json values = ordered_json::array();
        // A request with user_id present but empty is accepted and matches only records whose
        // user_id is the empty text.
        for (const ordered_json& stored : state.loadJson("assessment_values.json")) {
            if (stored["user_id"] == *userId)
                values.push_back(stored);
        }
        for (const ordered_json& stored : state.assessmentValues) {
            if (stored["user_id"] == *userId)
                values.push_back(stored);
        }
        return Reply::result(values);
    });

    router.add("POST", "/api/v1/assessment_values", [&state](const Request& request) {
        // A body that is not JSON arrives as a string and is refused as not being an array.
        const std::string error = storeSubmission(state, bodyAsJson(request.body));
        return error.empty() ? Reply::result(nullptr) : Reply::error(400, error);
    });

    router.add("GET", "/api/v1/body_segments/body_segment_exercises", [&state](const Request& request) {
        // user_id must be present but does not filter the reply: every user gets the same file.
        if (!formValue(request.query, "user_id"))
            return Reply::error(400, "user_id is required");
        return Reply::result(state.loadJson("body_segment_exercises.json"));
    });

    router.add("GET", "/api/v1/partner_exercises/:id", [&state](const Request& request) {
        const std::optional<qint64> id = pathId(request.params.value("id"));
        if (id) {
            for (const ordered_json& segment : state.loadJson("body_segment_exercises.json")) {
                // Segments are searched in file order, and the first exercise with the id is
                // returned.
                if (const ordered_json* exercise = findById(segment["prescribed_execises"], "id", *id)) {
                    return Reply::result(*exercise);
                }
            }
        }
        return Reply::error(404, "exercise not found");
    });

    // A flow is a graph of nodes; node 0 is the start and shows nothing. Moving on from "current_node"
    // answers the next node and its page (null for a node that has none), or the flow's "end" answer (no
    // "node_id") when there is no next node.
    router.add("POST", "/api/v1/relief/:reliefId/next_page", [&state](const Request& request) {
        const ordered_json& flows = state.loadJson("relief_flows.json");
        // Flows are keyed by the reliefId text exactly as it appears in the path.
        const auto flow = flows.find(request.params.value("reliefId").toStdString());
        if (flow == flows.end())
            return Reply::error(404, "relief flow not found");
        const ordered_json body = bodyAsJson(request.body);
        if (!body.is_object() || !body.contains("current_node") ||
            !body["current_node"].is_number_integer()) {
            return Reply::error(400, "\"current_node\" must be an integer");
        }
        // Without "assessment_values" the answers are empty, so no branch matches and each node's
        // "next" decides.
        const ordered_json answers = body.value("assessment_values", ordered_json::object());
        if (!answers.is_object())
            return Reply::error(400, "\"assessment_values\" must be an object");
        const ordered_json& nodes = (*flow)["nodes"];
        // Nodes are keyed by the decimal text of their id, so current_node 0 looks up "0".
        const auto current = nodes.find(std::to_string(body["current_node"].get<qint64>()));
        if (current == nodes.end())
            return Reply::error(400, "unknown node");
        const ordered_json next = nextNode(*current, answers);
        if (next.is_null())
            return Reply::result((*flow)["end"]);
        const auto reached = nodes.find(std::to_string(next.get<qint64>()));
        if (reached == nodes.end())
            return Reply::error(500, "the flow names a node it does not have");
        // The reply pairs the reached node's id with its page, which is null when the node has no
        // "page".
        return Reply::result({{"node_id", next}, {"page", reached->value("page", ordered_json(nullptr))}});
    });
}

} // namespace plyx::fixture
