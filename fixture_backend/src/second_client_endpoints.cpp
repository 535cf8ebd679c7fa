/*
 * Registers the second client's GET endpoints for equipment, template attributes, template lists,
 * generated workouts, body flags and the health score, each answering from a JSON file read
 * through BackendState::loadJson. Successes use the envelope {"success":true,"result":...}.
 * Endpoints that need a user answer 400 when user_id is missing or empty. Query parameters are
 * read fully encoded and decoded here as form values, so "+" reads as a space.
 */
#include "second_client_endpoints.h"

#include <string>

namespace plyx::fixture {

using nlohmann::ordered_json;

namespace {

// A result of [1] gives {"success":true,"result":[1]}.
Reply success(const ordered_json& result) {
    return Reply::enveloped(R"({"success":true,"result":)", result);
}

// The backend answers a request it cannot serve with status 200 and "success" false, except for a
// request that lacks a parameter.
Reply failure(const std::string& message, int status = 200) {
    return Reply::json(ordered_json{{"success", false}, {"error_message", message}}, status);
}

// A form-encoded query component: "+" is a space, then percent escapes.
QString formDecoded(QString text) {
    // "+" is replaced before the percent escapes are decoded, so "a+b%2B" becomes "a b+".
    return QUrl::fromPercentEncoding(text.replace(u'+', u' ').toUtf8());
}

// The decoded value of a query parameter, or an empty text.
QString parameter(const Request& request, const QString& name) {
    // When a name repeats, the first occurrence wins; names are decoded too, so "user%5Fid"
    // matches "user_id".
    for (const auto& [key, value] : request.query.queryItems(QUrl::FullyEncoded)) {
        if (formDecoded(key) == name)
            return formDecoded(value);
    }
    return {};
}

// "tags=" with an empty value still counts as present.
bool hasParameter(const Request& request, const QString& name) {
    for (const auto& item : request.query.queryItems(QUrl::FullyEncoded)) {
        if (formDecoded(item.first) == name)
            return true;
    }
    return false;
}

bool lacksUserId(const Request& request) {
    // "user_id=" with an empty value counts as lacking.
    return parameter(request, "user_id").isEmpty();
}

} // namespace

void addSecondClientEndpoints(Router& router, BackendState& state) {
    router.add("GET", "/api/v1/exercises/equipment",
               [&state](const Request&) { return success(state.loadJson("equipment.json")); });

    router.add("GET", "/api/v1/workout_templates/attributes",
               [&state](const Request&) { return success(state.loadJson("template_attributes.json")); });

    // Templates for the user; with "tags", only those carrying that tag.
    router.add("GET", "/api/v1/workout_templates/list", [&state](const Request& request) {
        if (lacksUserId(request))
            return failure("user_id is required", 400);
        const ordered_json& templates = state.loadJson("workout_templates.json");
        if (!hasParameter(request, "tags"))
            return success(templates);
        // Only one tag is matched, compared as a string: "tags=a,b" looks for the literal tag
        // "a,b", and an empty value matches only an empty-string tag. Templates without "tags"
        // count as having none.
        const std::string tag = parameter(request, "tags").toStdString();
        ordered_json tagged = ordered_json::array();
        for (const auto& workoutTemplate : templates) {
            const auto tags = workoutTemplate.value("tags", ordered_json::array());
            for (const auto& each : tags) {
                if (each == tag) {
                    tagged.push_back(workoutTemplate);
                    break;
                }
            }
        }
        return success(tagged);
    });

    // The workout of one template.
    router.add("GET", "/api/v1/workout_templates/:id/generate_workout", [&state](const Request& request) {
        if (lacksUserId(request))
            return failure("user_id is required", 400);
        // A missing "by_template" makes at() throw, which handle turns into a 500; an unknown id
        // gets status 200 with "No template".
        const ordered_json& workouts = state.loadJson("workouts.json").at("by_template");
        const std::string id = request.params.value("id").toStdString();
        if (!workouts.contains(id))
            return failure("No template");
        return success(workouts.at(id));
    });

    // A workout built from the session builder's answers: the sample workout with the asked duration, body
    // area and modality, and the labels of the offered equipment.
    router.add("GET", "/api/v1/workout_templates/generate_workout_from_attributes",
               [&state](const Request& request) {
                   if (lacksUserId(request))
                       return failure("user_id is required", 400);
                   // A copy, so the edits below leave the loaded document unchanged.
                   ordered_json workout = state.loadJson("workouts.json").at("from_attributes");
                   ordered_json& body = workout["workout_template_body"];
                   bool durationOk = false;
                   // A missing or non-integer duration keeps the file's value, while "30" sets 30.
                   const int duration = parameter(request, "duration").toInt(&durationOk);
                   if (durationOk)
                       body["workout_duration"] = duration;
                   if (hasParameter(request, "area_of_body")) {
                       body["workout_area_of_body"] = parameter(request, "area_of_body").toStdString();
                   }
                   if (hasParameter(request, "modality")) {
                       body["workout_modality"] = parameter(request, "modality").toStdString();
                   }
                   const ordered_json equipment = state.loadJson("equipment.json");
                   ordered_json labels = ordered_json::array();
                   // Any parameter whose name starts with "available_equipment[" counts, for
                   // example available_equipment[0]=3. Labels follow the query's order, one per
                   // equipment entry whose id's decimal text equals the value, so "03" or an
                   // unknown id adds nothing.
                   for (const auto& [name, value] : request.query.queryItems(QUrl::FullyEncoded)) {
                       if (!formDecoded(name).startsWith("available_equipment["))
                           continue;
                       const std::string id = formDecoded(value).toStdString();
                       for (const auto& piece : equipment) {
                           if (std::to_string(piece.at("id").get<long long>()) == id)
                               labels.push_back(piece.at("label"));
                       }
                   }
                   body["required_equipment_labels"] = labels;
                   return success(workout);
               });

    router.add("GET", "/api/v1/body_segments/user_body_flags", [&state](const Request& request) {
        if (lacksUserId(request))
            return failure("user_id is required", 400);
        return success(state.loadJson("body_flags.json"));
    });

    router.add("GET", "/api/v1/movement_health/score", [&state](const Request& request) {
        if (lacksUserId(request))
            return failure("user_id is required", 400);
        return success(state.loadJson("health_score.json"));
    });
}

} // namespace plyx::fixture
