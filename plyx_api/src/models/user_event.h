#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace plyx::api {

// A usage event posted to the backend. Written to JSON, never read.
struct UserEvent {
    QString userId;
    // "assessment_started", "assessment_submitted", "workout_started" or "workout_completed".
    QString name;
    // The module never sets these three; they are written as null.
    std::optional<nlohmann::ordered_json> refType = std::nullopt;
    std::optional<nlohmann::ordered_json> refId = std::nullopt;
    std::optional<nlohmann::ordered_json> properties = std::nullopt;

    // All five keys in order: "user_id", "name", "ref_type", "ref_id", "properties".
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("UserEvent"); }

    // Equal by user id, name, reference type and reference id; the properties do not take part.
    friend bool operator==(const UserEvent& a, const UserEvent& b);
};

[[nodiscard]] size_t qHash(const UserEvent& event, size_t seed = 0);

} // namespace plyx::api
