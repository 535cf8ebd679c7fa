/*
 * Keeps a series' answers as key/answer pairs in insertion order, and gives them an equality and a
 * hash that ignore that order. It also builds changed copies of the series state and hashes the
 * state field by field. As a result, two states holding the same answers in a different order
 * compare and hash alike.
 */
#include "features/assessment_series/provider/assessment_series_state.h"

#include <QHashFunctions>

#include <algorithm>

namespace plyx::assessments {

void SeriesAnswers::set(const QString& key, const QString& answer) {
    // Linear search; an existing key keeps its position and only its answer is replaced.
    for (Entry& entry : m_entries) {
        if (entry.first == key) {
            entry.second = answer;
            return;
        }
    }
    m_entries.append({key, answer});
}

void SeriesAnswers::remove(const QString& key) {
    m_entries.removeIf([&key](const Entry& entry) { return entry.first == key; });
}

std::optional<QString> SeriesAnswers::value(const QString& key) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return std::nullopt;
}

api::AssessmentValueMap SeriesAnswers::toValueMap() const {
    api::AssessmentValueMap map;
    for (const Entry& entry : m_entries)
        map.set(entry.first, entry.second);
    return map;
}

bool operator==(const SeriesAnswers& a, const SeriesAnswers& b) {
    // Since set keeps one entry per key, equal sizes plus every entry of a found with the same
    // answer in b means equal sets; for example {1:x, 2:y} equals {2:y, 1:x}.
    if (a.size() != b.size())
        return false;
    return std::all_of(a.m_entries.begin(), a.m_entries.end(), [&b](const SeriesAnswers::Entry& entry) {
        return b.value(entry.first) == entry.second;
    });
}

size_t qHash(const SeriesAnswers& answers, size_t seed) {
    // Summed, so the order of the entries does not count, as with equality.
    size_t sum = 0;
    for (const SeriesAnswers::Entry& entry : answers.entries())
        sum += ::qHash(entry.first, 0) ^ (::qHash(entry.second, 0) * 31U);
    return QtPrivate::QHashCombine{}(seed, sum);
}

AssessmentSeriesState AssessmentSeriesState::copyWith(const Changes& changes) const {
    // Starts from a full copy, so fields absent from changes, and seriesInfo, seriesAssessments
    // and totalQuestions always, keep their values.
    AssessmentSeriesState next = *this;
    if (changes.answers)
        next.answers = *changes.answers;
    if (changes.currentAnswerQuestion)
        next.currentAnswerQuestion = *changes.currentAnswerQuestion;
    if (changes.currentAssessment)
        next.currentAssessment = *changes.currentAssessment;
    if (changes.currentNumberQuestion)
        next.currentNumberQuestion = *changes.currentNumberQuestion;
    if (changes.status)
        next.status = *changes.status;
    return next;
}

size_t qHash(const AssessmentSeriesState& state, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, state.seriesInfo);
    seed = combine(seed, state.currentAssessment);
    seed = combine(seed, state.totalQuestions);
    seed = combine(seed, state.currentNumberQuestion);
    seed = combine(seed, state.answers);
    seed = combine(seed, state.currentAnswerQuestion);
    // Hashed one by one in list order, so unlike the answers the order of the questions counts.
    for (const api::Assessment& assessment : state.seriesAssessments)
        seed = combine(seed, assessment);
    return combine(seed, static_cast<int>(state.status));
}

} // namespace plyx::assessments
