#pragma once

#include "models/record_support.h"

#include <QString>

#include <optional>

namespace plyx::api {

// One value the user has stored for an assessment.
struct UserAssessmentValue {
    qint64 id = 0;
    QString userId;        // the module's user id
    qint64 plyxUserId = 0; // the backend's own number for the user
    qint64 partnerId = 0;
    qint64 assessmentId = 0; // the assessment answered
    std::optional<QString> value;
    std::optional<QString> leftValue;
    std::optional<QString> rightValue;

    [[nodiscard]] static UserAssessmentValue fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("UserAssessmentValue"); }

    friend bool operator==(const UserAssessmentValue&, const UserAssessmentValue&) = default;
};

[[nodiscard]] size_t qHash(const UserAssessmentValue& value, size_t seed = 0);

} // namespace plyx::api

PLYX_API_STD_HASH(plyx::api::UserAssessmentValue);
