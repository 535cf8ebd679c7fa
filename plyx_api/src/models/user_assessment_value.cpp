/*
 * Reads, writes and hashes one stored assessment value. The numeric ids and user_id are required,
 * while value, left_value and right_value may each be absent. toJson writes an absent one as null,
 * and qHash folds each one as a has-value flag plus its text, so an absent value and an empty text
 * hash apart, just as operator== tells them apart.
 */
#include "models/user_assessment_value.h"

namespace plyx::api {

using records::Json;

UserAssessmentValue UserAssessmentValue::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    UserAssessmentValue v;
    v.id = r.integer("id");
    v.userId = r.text("user_id");
    v.plyxUserId = r.integer("plyx_user_id");
    v.partnerId = r.integer("partner_id");
    v.assessmentId = r.integer("assessment_id");
    v.value = r.optText("value");
    v.leftValue = r.optText("left_value");
    v.rightValue = r.optText("right_value");
    return v;
}

Json UserAssessmentValue::toJson() const {
    Json object = Json::object();
    object["id"] = id;
    object["user_id"] = records::text(userId);
    object["plyx_user_id"] = plyxUserId;
    object["partner_id"] = partnerId;
    object["assessment_id"] = assessmentId;
    object["value"] = records::orNull(value);
    object["left_value"] = records::orNull(leftValue);
    object["right_value"] = records::orNull(rightValue);
    return object;
}

size_t qHash(const UserAssessmentValue& v, size_t seed) {
    return qHashMulti(seed, v.id, v.userId, v.plyxUserId, v.partnerId, v.assessmentId,
                      records::hashable(v.value), records::hashable(v.leftValue),
                      records::hashable(v.rightValue));
}

} // namespace plyx::api
