#pragma once

// The one form in which answers leave an assessment: a map from assessment ids (decimal text) to an answer
// text, or to a left and a right answer for a bilateral assessment. Sent as a JSON object.

#include "models/record_support.h"

#include <QList>
#include <QString>

#include <utility>
#include <variant>

namespace plyx::api {

// The answers of both sides of a bilateral assessment; written as {"left_value": ..., "right_value": ...}.
struct BilateralAnswer {
    QString leftValue;
    QString rightValue;

    friend bool operator==(const BilateralAnswer&, const BilateralAnswer&) = default;
};

// One answer: a text, or the two sides of a bilateral assessment.
using AssessmentAnswer = std::variant<QString, BilateralAnswer>;

// One answer as it is sent: a JSON text, or {"left_value": ..., "right_value": ...}.
[[nodiscard]] json::Json answerToJson(const AssessmentAnswer& answer);

// Keys keep the order in which they were first set; setting a key again replaces its answer in place.
class AssessmentValueMap {
public:
    using Entry = std::pair<QString, AssessmentAnswer>;

    AssessmentValueMap() = default;

    // Sets the answer of an assessment; the key is the id in decimal.
    void set(qint64 assessmentId, AssessmentAnswer answer);
    // Sets the answer under a key as it is.
    void set(const QString& key, AssessmentAnswer answer);
    // Takes every entry of `other`, its answers replacing those of the same keys.
    void merge(const AssessmentValueMap& other);

    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] const QList<Entry>& entries() const { return m_entries; }
    [[nodiscard]] const AssessmentAnswer* find(const QString& key) const;

    // {"<id>": "<answer>" or {"left_value": "<left>", "right_value": "<right>"}, ...}
    [[nodiscard]] json::Json toJson() const;

    friend bool operator==(const AssessmentValueMap&, const AssessmentValueMap&) = default;

private:
    QList<Entry> m_entries;
};

} // namespace plyx::api
