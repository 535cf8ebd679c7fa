#include "route_factory.h"

namespace plyx {

namespace {

const QString kComponents = QStringLiteral("qrc:/qt/qml/Plyx/Components/src/");

FirstRoute page(const QString& routeName, const QString& file, QVariantMap properties = {}) {
    return {routeName, kComponents + file, std::move(properties)};
}

// A page still to come: a placeholder carrying the route name.
FirstRoute placeholder(const QString& routeName, const QString& pageName, QVariantMap properties = {}) {
    properties.insert(QStringLiteral("routeName"), routeName);
    properties.insert(QStringLiteral("pageName"), pageName);
    return {routeName, kComponents + QStringLiteral("common_widgets/PlaceholderPage.qml"),
            std::move(properties)};
}

FirstRoute emptyKeys() {
    return page(QStringLiteral("empty-keys"), QStringLiteral("common_widgets/ErrorEmptyKeysPage.qml"));
}

} // namespace

FirstRoute firstRouteFor(const QString& startingPage, std::optional<qint64> assessmentId,
                         std::optional<qint64> reliefId) {
    if (startingPage == QLatin1String("splash-page"))
        return page(QStringLiteral("splash-page"),
                    QStringLiteral("features/splash/presentation/SplashPage.qml"));
    if (startingPage == QLatin1String("assessments"))
        return placeholder(QStringLiteral("assessments"), QStringLiteral("AssessmentsPage"));
    if (startingPage == QLatin1String("assessment")) {
        if (!assessmentId)
            return emptyKeys();
        return placeholder(QStringLiteral("assessment"), QStringLiteral("AssessmentPage"),
                           {{QStringLiteral("assessmentId"), *assessmentId}});
    }
    if (startingPage == QLatin1String("prescriptions"))
        return placeholder(QStringLiteral("prescriptions"), QStringLiteral("PrescriptionsPage"));
    if (startingPage == QLatin1String("session-builder"))
        return placeholder(QStringLiteral("session-builder"), QStringLiteral("SessionBuilderPage"));
    if (startingPage == QLatin1String("minis"))
        return placeholder(QStringLiteral("minis"), QStringLiteral("SessionsPage"));
    if (startingPage == QLatin1String("workout"))
        return placeholder(QStringLiteral("quorix-session-loading"), QStringLiteral("SessionLoadingPage"));
    if (startingPage == QLatin1String("movement-health-dashboard"))
        return placeholder(QStringLiteral("movement-health-dashboard"),
                           QStringLiteral("HealthDashboardPage"));
    if (startingPage == QLatin1String("relief")) {
        if (!reliefId)
            return emptyKeys();
        return placeholder(QStringLiteral("relief"), QStringLiteral("ReliefPage"),
                           {{QStringLiteral("reliefId"), *reliefId}});
    }
    return page(QStringLiteral("directory"),
                QStringLiteral("features/directory/presentation/DirectoryPage.qml"));
}

} // namespace plyx
