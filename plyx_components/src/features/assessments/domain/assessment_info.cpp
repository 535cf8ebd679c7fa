/*
 * Hashes the list's rows and sections so they can key Qt hashes and std::hash. Each hash mixes the
 * fields that equality compares, so equal values hash alike.
 */
#include "features/assessments/domain/assessment_info.h"

#include <QHashFunctions>

namespace plyx::assessments {

namespace {
size_t hashOptional(const std::optional<qint64>& value, size_t seed) {
    // An absent id hashes -1 under a changed seed, so it rarely collides with a stored id of -1.
    return value ? ::qHash(*value, seed) : ::qHash(-1, seed ^ 0x5bd1e995U);
}
} // namespace

// The series members in `assessments` are left out, as they are in equality.
size_t qHash(const AssessmentInfo& info, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, info.id);
    seed = combine(seed, info.name);
    seed = combine(seed, info.order);
    seed = combine(seed, info.description);
    seed = combine(seed, info.thumbnail);
    seed = combine(seed, info.completed);
    seed = hashOptional(info.seriesId, seed);
    return hashOptional(info.assessmentId, seed);
}

size_t qHash(const AssessmentCategory& category, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, category.id);
    seed = combine(seed, category.name);
    seed = combine(seed, category.order);
    for (const AssessmentInfo& item : category.items)
        seed = combine(seed, item);
    return seed;
}

} // namespace plyx::assessments
