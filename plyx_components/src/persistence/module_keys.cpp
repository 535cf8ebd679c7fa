/*
 * Implements the module keys' default dashboard list, the merge of a configuration message into
 * the keys, and their hash. copyWith starts from a copy of the current keys. The hash folds the
 * value fields through qHashMulti and the shared JSON and list fields by pointer. This matches the
 * defaulted equality, which compares those shared pointers by identity.
 */
#include "module_keys.h"

#include <QHash>

namespace plyx {

SharedStringList defaultDashboardItems() {
    // Built once as a static, so every default reuses the same pointer. Since ModuleKeys compare
    // shared lists by pointer, two records holding the defaults stay equal.
    static const SharedStringList items = std::make_shared<const QStringList>(QStringList{
        QStringLiteral("assessments"), QStringLiteral("prescriptions"), QStringLiteral("session-builder"),
        QStringLiteral("minis"), QStringLiteral("health-score")});
    return items;
}

ModuleKeys ModuleKeys::copyWith(const Changes& c) const {
    ModuleKeys next = *this;
    // The API key, user id, workout categories and dashboard items are replaced unconditionally,
    // so a message without categories clears them. Every other field keeps its old value when the
    // change is absent.
    next.apiKey = c.apiKey;
    next.userId = c.userId;
    if (c.assessmentId)
        next.assessmentId = c.assessmentId;
    if (c.isAppBarTransparent)
        next.isAppBarTransparent = *c.isAppBarTransparent;
    if (c.fontFamily)
        next.fontFamily = *c.fontFamily;
    if (c.primaryColor)
        next.primaryColor = *c.primaryColor;
    if (c.startingPage)
        next.startingPage = *c.startingPage;
    if (c.apiBaseUrl)
        next.apiBaseUrl = *c.apiBaseUrl;
    if (c.textStyles)
        next.textStyles = c.textStyles;
    if (c.colors)
        next.colors = c.colors;
    next.workoutCategories = c.workoutCategories;
    if (c.reliefId)
        next.reliefId = c.reliefId;
    next.dashboardItems = c.dashboardItems;
    return next;
}

} // namespace plyx

std::size_t std::hash<plyx::ModuleKeys>::operator()(const plyx::ModuleKeys& k) const noexcept {
    std::size_t h = qHashMulti(0, k.apiKey, k.userId, k.isAppBarTransparent, k.fontFamily, k.primaryColor,
                               k.startingPage, k.apiBaseUrl);
    // Each value is folded into h along with shifts of h itself, so the order of the mix calls
    // changes the result.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::optional<qint64>>{}(k.assessmentId));
    mix(std::hash<std::optional<qint64>>{}(k.reliefId));
    // These are hashed by pointer, not by content: two records with equal JSON in different
    // allocations hash differently, just as they compare unequal.
    mix(std::hash<const void*>{}(k.textStyles.get()));
    mix(std::hash<const void*>{}(k.colors.get()));
    mix(std::hash<const void*>{}(k.workoutCategories.get()));
    mix(std::hash<const void*>{}(k.dashboardItems.get()));
    return h;
}
