/*
 * Reads, writes and hashes the assessment dimension records: a series, a category holding a list
 * of series, and the top-level answer holding both lists. Each fromJson wraps its object in an
 * ObjectReader with the given path, so readRecordList gives each nested element its own path. Each
 * toJson writes the keys its fromJson reads, and each qHash folds every field that the defaulted
 * operator== compares.
 */
#include "models/assessments_dimensions.h"

namespace plyx::api {

using records::Json;

AssessmentSerie AssessmentSerie::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    AssessmentSerie s;
    s.id = r.integer("id");
    s.name = r.text("name");
    // An absent order becomes 0, and toJson then writes 0, so reading and writing back does not
    // keep the key's absence.
    s.order = r.optInt("order").value_or(0);
    s.description = r.text("description");
    s.thumbnailUrl = r.text("thumbnail_url");
    return s;
}

Json AssessmentSerie::toJson() const {
    Json object = Json::object();
    object["id"] = id;
    object["name"] = records::text(name);
    object["order"] = order;
    object["description"] = records::text(description);
    object["thumbnail_url"] = records::text(thumbnailUrl);
    return object;
}

size_t qHash(const AssessmentSerie& s, size_t seed) {
    return qHashMulti(seed, s.id, s.name, s.order, s.description, s.thumbnailUrl);
}

AssessmentCategory AssessmentCategory::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    AssessmentCategory c;
    c.id = r.integer("id");
    c.name = r.text("name");
    c.order = r.optInt("order").value_or(0);
    // A required list: readRecordList fails through the reader when the key is missing or when an
    // element is not an object that AssessmentSerie::fromJson accepts.
    c.assessmentSeries = records::readRecordList<AssessmentSerie>(r, "assessment_series");
    return c;
}

Json AssessmentCategory::toJson() const {
    Json object = Json::object();
    object["id"] = id;
    object["name"] = records::text(name);
    object["order"] = order;
    object["assessment_series"] = records::recordList(assessmentSeries);
    return object;
}

// The series list is hashed through the qHash for AssessmentSerie above, so the order of the
// series changes the hash, as it does for equality.
size_t qHash(const AssessmentCategory& c, size_t seed) {
    return qHashMulti(seed, c.id, c.name, c.order, c.assessmentSeries);
}

AssessmentsDimensions AssessmentsDimensions::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    AssessmentsDimensions d;
    d.assessmentSeries = records::readRecordList<AssessmentSerie>(r, "assessment_series");
    d.assessmentCategories = records::readRecordList<AssessmentCategory>(r, "assessment_categories");
    return d;
}

Json AssessmentsDimensions::toJson() const {
    Json object = Json::object();
    object["assessment_series"] = records::recordList(assessmentSeries);
    object["assessment_categories"] = records::recordList(assessmentCategories);
    return object;
}

size_t qHash(const AssessmentsDimensions& d, size_t seed) {
    return qHashMulti(seed, d.assessmentSeries, d.assessmentCategories);
}

} // namespace plyx::api
