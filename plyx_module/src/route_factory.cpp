/*
 * Maps the host's starting page text to the first route and its parameters, comparing each known
 * page name exactly. Any other text, the empty text included, falls through to the directory.
 */
#include "route_factory.h"

#include <models/record_id.h>

namespace plyx {

namespace {

// Parameters default to empty for routes that take none.
FirstRoute route(const char* routeName, QVariantMap properties = {}) {
    return {QString::fromLatin1(routeName), std::move(properties)};
}

} // namespace

FirstRoute firstRouteFor(const QString& startingPage, std::optional<qint64> assessmentId,
                         std::optional<qint64> reliefId) {
    if (startingPage == QLatin1String("splash-page"))
        return route("splash-page");
    if (startingPage == QLatin1String("assessments"))
        return route("assessments");
    if (startingPage == QLatin1String("assessment")) {
        // A page that needs an id but has none opens "empty-keys". With id 42 the result is
        // "assessment" with assessmentId "42".
        if (!assessmentId)
            return route("empty-keys");
        return route("assessment", {{QStringLiteral("assessmentId"), api::idText(*assessmentId)}});
    }
    if (startingPage == QLatin1String("prescriptions"))
        return route("prescriptions");
    if (startingPage == QLatin1String("session-builder"))
        return route("session-builder");
    if (startingPage == QLatin1String("minis"))
        return route("minis");
    // This is the one page whose route name differs from its starting-page text.
    if (startingPage == QLatin1String("workout"))
        return route("quorix-session-loading");
    if (startingPage == QLatin1String("movement-health-dashboard"))
        return route("movement-health-dashboard");
    if (startingPage == QLatin1String("relief")) {
        if (!reliefId)
            return route("empty-keys");
        return route("relief", {{QStringLiteral("reliefId"), api::idText(*reliefId)}});
    }
    return route("directory");
}

} // namespace plyx
