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

json::Json AssessmentValueMap::toJson() const {
    json::Json object = json::Json::object();
    for (const auto& [key, answer] : m_entries) {
        if (const auto* text = std::get_if<QString>(&answer)) {
            object[json::toStdString(key)] = records::text(*text);
        } else {
            const auto& sides = std::get<BilateralAnswer>(answer);
            json::Json pair = json::Json::object();
            pair["left_value"] = records::text(sides.leftValue);
            pair["right_value"] = records::text(sides.rightValue);
            object[json::toStdString(key)] = std::move(pair);
        }
    }
    return object;
}

} // namespace plyx::api
