/*
 * Keeps assessment answers as an ordered list of key and answer pairs and writes them as one JSON
 * object. set scans the list for the key and either replaces that answer in place or appends a new
 * pair, so each key appears once. merge replays another map's entries through set, and toJson
 * writes each entry through answerToJson.
 */
#include "models/assessment_value_map.h"

namespace plyx::api {

void AssessmentValueMap::set(qint64 assessmentId, AssessmentAnswer answer) {
    set(QString::number(assessmentId), std::move(answer));
}

void AssessmentValueMap::set(const QString& key, AssessmentAnswer answer) {
    for (Entry& entry : m_entries) {
        if (entry.first == key) {
            entry.second = std::move(answer);
            return;
        }
    }
    m_entries.append({key, std::move(answer)});
}

void AssessmentValueMap::merge(const AssessmentValueMap& other) {
    for (const Entry& entry : other.m_entries) {
        set(entry.first, entry.second);
    }
}

const AssessmentAnswer* AssessmentValueMap::find(const QString& key) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

json::Json answerToJson(const AssessmentAnswer& answer) {
    if (const auto* text = std::get_if<QString>(&answer))
        return records::text(*text);
    // The variant's only other alternative is BilateralAnswer, so the answer is read as that here.
    const auto& sides = std::get<BilateralAnswer>(answer);
    json::Json pair = json::Json::object();
    pair["left_value"] = records::text(sides.leftValue);
    pair["right_value"] = records::text(sides.rightValue);
    return pair;
}

json::Json AssessmentValueMap::toJson() const {
    json::Json object = json::Json::object();
    for (const auto& [key, answer] : m_entries)
        object[json::toStdString(key)] = answerToJson(answer);
    return object;
}

} // namespace plyx::api
