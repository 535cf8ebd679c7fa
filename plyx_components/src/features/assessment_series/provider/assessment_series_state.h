#pragma once

// What the series screen shows: which question of the series is on screen, the answers given so far and
// where the submission stands.

#include "features/assessments/domain/assessment_info.h"

#include "utils/form_submission_status.h"

#include <models/assessment.h>
#include <models/assessment_value_map.h>

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace plyx::assessments {

// The answers of a series, one per assessment id (decimal text). Entries keep the order in which their key
// was added, so the submission lists them as they were answered; a key removed and added again goes to the
// end. Two sets of answers are equal when they hold the same entries, in whatever order.
class SeriesAnswers {
public:
    using Entry = std::pair<QString, QString>;

    // Adds the key at the end, or replaces its answer in place.
    void set(const QString& key, const QString& answer);
    void remove(const QString& key);
    [[nodiscard]] std::optional<QString> value(const QString& key) const;
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] const QList<Entry>& entries() const { return m_entries; }
    // The answers as the value map sent to the backend: one answer text per key, in order.
    [[nodiscard]] api::AssessmentValueMap toValueMap() const;

    friend bool operator==(const SeriesAnswers& a, const SeriesAnswers& b);

private:
    QList<Entry> m_entries;
};

[[nodiscard]] size_t qHash(const SeriesAnswers& answers, size_t seed = 0);

// The state of one series on screen. Compared and hashed over its eight fields.
struct AssessmentSeriesState {
    AssessmentInfo seriesInfo;
    api::Assessment currentAssessment;
    int totalQuestions = 0;
    // Position of the question on screen, from 1.
    int currentNumberQuestion = 1;
    SeriesAnswers answers;
    // The answer of the question on screen; empty while it has none.
    QString currentAnswerQuestion;
    QList<api::Assessment> seriesAssessments;
    FormSubmissionStatus status = FormSubmissionStatus::initial;

    // What a copy may change; an absent field keeps its value. The series, its questions and their number
    // never change.
    struct Changes {
        std::optional<SeriesAnswers> answers{};
        std::optional<QString> currentAnswerQuestion{};
        std::optional<api::Assessment> currentAssessment{};
        std::optional<int> currentNumberQuestion{};
        std::optional<FormSubmissionStatus> status{};
    };
    [[nodiscard]] AssessmentSeriesState copyWith(const Changes& changes) const;

    // Every question answered.
    [[nodiscard]] bool isValid() const { return answers.size() == totalQuestions; }

    [[nodiscard]] QString toString() const { return QStringLiteral("AssessmentSeriesState"); }

    friend bool operator==(const AssessmentSeriesState&, const AssessmentSeriesState&) = default;
};

[[nodiscard]] size_t qHash(const AssessmentSeriesState& state, size_t seed = 0);

} // namespace plyx::assessments

template <> struct std::hash<plyx::assessments::AssessmentSeriesState> {
    std::size_t operator()(const plyx::assessments::AssessmentSeriesState& value) const noexcept {
        return plyx::assessments::qHash(value, 0);
    }
};
