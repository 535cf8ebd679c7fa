/*
 * Implements the usage record's merge, its JSON and text forms, and its hash. copyWith changes
 * only the four counters a Changes can name, so exercisesViewed is carried over from the copy.
 * toMap, toJson and toString report all five fields.
 */
#include "usage_data.h"

#include <QHash>

namespace plyx {

UsageData UsageData::copyWith(const Changes& c) const {
    UsageData next = *this;
    // value_or keeps the current count when a change is absent. For example, a Changes with
    // workoutsStarted = 3, applied to a record holding 1, sets it to 3 and leaves the other
    // counters alone.
    next.assessmentsStarted = c.assessmentsStarted.value_or(assessmentsStarted);
    next.assessmentsSubmitted = c.assessmentsSubmitted.value_or(assessmentsSubmitted);
    next.workoutsStarted = c.workoutsStarted.value_or(workoutsStarted);
    next.workoutsCompleted = c.workoutsCompleted.value_or(workoutsCompleted);
    return next;
}

nlohmann::ordered_json UsageData::toMap() const {
    // ordered_json keeps insertion order, so the dumped text lists the keys in the order written
    // here.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["assessmentsStarted"] = assessmentsStarted;
    map["assessmentsSubmitted"] = assessmentsSubmitted;
    map["exercisesViewed"] = exercisesViewed;
    map["workoutsStarted"] = workoutsStarted;
    map["workoutsCompleted"] = workoutsCompleted;
    return map;
}

QString UsageData::toJson() const {
    // dump() with no indent gives compact JSON text on a single line.
    return QString::fromStdString(toMap().dump());
}

QString UsageData::toString() const {
    return QStringLiteral("UsageData(assessmentsStarted: %1, assessmentsSubmitted: %2, exercisesViewed: %3, "
                          "workoutsStarted: %4, workoutsCompleted: %5)")
        .arg(assessmentsStarted)
        .arg(assessmentsSubmitted)
        .arg(exercisesViewed)
        .arg(workoutsStarted)
        .arg(workoutsCompleted);
}

} // namespace plyx

std::size_t std::hash<plyx::UsageData>::operator()(const plyx::UsageData& u) const noexcept {
    // Hashes all five counters, the same fields that the defaulted equality compares.
    return qHashMulti(0, u.assessmentsStarted, u.assessmentsSubmitted, u.exercisesViewed, u.workoutsStarted,
                      u.workoutsCompleted);
}
