/*
 * Writes a usage event as an ordered JSON object and defines its equality and its hash. Each
 * optional reference field is written as its JSON, or as null, through orNull.
 */
#include "models/user_event.h"

#include <plyx/json/reader.h>

#include <QHashFunctions>

namespace plyx::api {

namespace {

nlohmann::ordered_json orNull(const std::optional<nlohmann::ordered_json>& value) {
    return value ? *value : nlohmann::ordered_json(nullptr);
}

} // namespace

nlohmann::ordered_json UserEvent::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["user_id"] = json::toStdString(userId);
    json["name"] = json::toStdString(name);
    json["ref_type"] = orNull(refType);
    json["ref_id"] = orNull(refId);
    json["properties"] = orNull(properties);
    return json;
}

bool operator==(const UserEvent& a, const UserEvent& b) {
    return a.userId == b.userId && a.name == b.name && a.refType == b.refType && a.refId == b.refId;
}

size_t qHash(const UserEvent& event, size_t seed) {
    // The references are hashed through their dumped JSON text, in step with equality on them, and
    // the properties stay out of the hash as they stay out of operator==.
    return qHashMulti(seed, event.userId, event.name, json::dump(orNull(event.refType)),
                      json::dump(orNull(event.refId)));
}

} // namespace plyx::api
