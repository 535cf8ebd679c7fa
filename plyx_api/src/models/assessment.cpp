/*
 * Reads and writes the backend's assessment records and their answer options as JSON, through
 * json::ObjectReader and the records helpers. The kTypeTexts table is walked by both the type
 * reader and the type writer, so each backend text stays paired with one enum value. fromJson
 * reads each backend key, and toJson writes the same keys back. The completion flag is never read
 * from or written to JSON; it comes only from copyWith. Each qHash combines every field that the
 * defaulted == compares, so equal records hash equally.
 */
#include "models/assessment.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace plyx::api {

namespace {

using records::Json;

// The texts are matched exactly and with case: "Drop-down" gives dropdown, but "drop-down" or
// "Discrete Slider" throws.
constexpr std::array<std::pair<AssessmentType, const char*>, 4> kTypeTexts = {{
    {AssessmentType::dropdown, "Drop-down"},
    {AssessmentType::videoSlider, "Video-Slider"},
    {AssessmentType::multipleChoice, "Multiple Choice"},
    {AssessmentType::discreteSlider, "Discrete slider"},
}};

} // namespace

// A value that is not text fails here in readText, before the table is searched.
AssessmentType assessmentTypeFromJson(const Json& value, const QString& path) {
    const QString text = json::readText(value, path);
    // The search is linear over the four entries, and the first exact match wins.
    for (const auto& [type, typeText] : kTypeTexts) {
        if (text == QLatin1String(typeText)) {
            return type;
        }
    }
    // The text itself stays out: error texts go into logs, and a backend may echo anything it was sent.
    throw std::invalid_argument((path + QStringLiteral(": unknown assessment type")).toStdString());
}

QString assessmentTypeText(AssessmentType type) {
    for (const auto& [candidate, typeText] : kTypeTexts) {
        if (candidate == type) {
            return QLatin1String(typeText);
        }
    }
    // Only an AssessmentType outside the four listed values gets here, for example one cast from
    // the integer 7.
    return {};
}

AvailableAssessmentValue AvailableAssessmentValue::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    AvailableAssessmentValue value;
    value.id = r.integer("id");
    value.description = r.text("description");
    value.assessmentId = r.integer("assessment_id");
    value.value = r.text("value");
    // An absent image becomes an empty string, and toJson writes it back as empty text.
    value.assessmentValueImage = r.optText("assessment_value_image").value_or(QString());
    return value;
}

Json AvailableAssessmentValue::toJson() const {
    Json object = Json::object();
    object["id"] = id;
    object["description"] = records::text(description);
    object["assessment_id"] = assessmentId;
    object["value"] = records::text(value);
    object["assessment_value_image"] = records::text(assessmentValueImage);
    return object;
}

size_t qHash(const AvailableAssessmentValue& value, size_t seed) {
    return qHashMulti(seed, value.id, value.description, value.assessmentId, value.value,
                      value.assessmentValueImage);
}

Assessment Assessment::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    Assessment a;
    a.id = r.integer("id");
    a.partnerId = r.integer("partner_id");
    a.label = r.text("label");
    a.assessmentThumbnail = r.optText("assessment_thumbnail").value_or(QString());
    a.assessmentVideo = r.optText("assessment_video").value_or(QString());
    // A missing key is passed on as a default-constructed Json, not skipped. This way the type
    // reader raises the error under the key's own path rather than the object's.
    static const Json absent;
    const Json* type = r.find("assessment_type");
    a.assessmentType = assessmentTypeFromJson(type ? *type : absent, r.pathOf("assessment_type"));
    a.assessmentSeriesId = r.optInt("assessment_series_id");
    a.assessmentCategoryId = r.optInt("assessment_category_id");
    a.cues = records::readTextList(r, "cues");
    a.description = r.text("description");
    a.availableAssessmentValues =
        records::readRecordList<AvailableAssessmentValue>(r, "available_assessment_values");
    a.isBilateral = r.boolean("is_bilateral");
    // No backend key holds completion, so every freshly read assessment starts out not completed.
    a.completed = false;
    a.assessmentQuestion = r.optText("assessment_question").value_or(QString());
    a.answeringDirections = r.optText("answering_directions").value_or(QString());
    // A missing order reads as 0, and toJson always writes a number, so an absent key comes back
    // as 0.
    a.subAssessmentOrder = r.optInt("sub_assessment_order").value_or(0);
    a.primaryAssessmentId = r.optInt("primary_assessment_id");
    return a;
}

Json Assessment::toJson() const {
    Json object = Json::object();
    object["id"] = id;
    object["partner_id"] = partnerId;
    object["label"] = records::text(label);
    object["assessment_thumbnail"] = records::text(assessmentThumbnail);
    object["assessment_video"] = records::text(assessmentVideo);
    object["assessment_type"] = records::text(assessmentTypeText(assessmentType));
    object["assessment_series_id"] = records::orNull(assessmentSeriesId);
    object["assessment_category_id"] = records::orNull(assessmentCategoryId);
    object["cues"] = records::textList(cues);
    object["description"] = records::text(description);
    object["available_assessment_values"] = records::recordList(availableAssessmentValues);
    object["is_bilateral"] = isBilateral;
    object["assessment_question"] = records::text(assessmentQuestion);
    object["answering_directions"] = records::text(answeringDirections);
    object["sub_assessment_order"] = subAssessmentOrder;
    object["primary_assessment_id"] = records::orNull(primaryAssessmentId);
    return object;
}

// Every other field is copied unchanged, so the copy differs from the original only in completed.
Assessment Assessment::copyWith(bool newCompleted) const {
    Assessment copy = *this;
    copy.completed = newCompleted;
    return copy;
}

size_t qHash(const Assessment& a, size_t seed) {
    // The enum is hashed through its index, and the optional ids go through records::hashable so
    // that an empty id also takes part in the hash.
    return qHashMulti(seed, a.id, a.partnerId, a.label, a.assessmentThumbnail, a.assessmentVideo,
                      static_cast<int>(a.assessmentType), records::hashable(a.assessmentSeriesId),
                      records::hashable(a.assessmentCategoryId), a.cues, a.description,
                      a.availableAssessmentValues, a.isBilateral, a.completed, a.assessmentQuestion,
                      a.answeringDirections, a.subAssessmentOrder, records::hashable(a.primaryAssessmentId));
}

} // namespace plyx::api
