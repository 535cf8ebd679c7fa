/*
 * Holds the fixed table of dashboard cards and picks from it the cards that a host's item keys ask
 * for. The table is built once, on the first call. Every selection walks the table, so the result
 * follows the table's order.
 */
#include "features/dashboard/domain/dashboard_card.h"

namespace plyx::dashboard {

const QList<DashboardCard>& allDashboardCards() {
    // The function-local static is built on first use and shared by every later call. Each card's
    // key and route are the same text.
    static const QList<DashboardCard> cards{
        {QStringLiteral("assessments"), QStringLiteral("assets/icon_assessments.svg"),
         QStringLiteral("Assessments"),
         QStringLiteral("Assess your movement health with a short series of functional tests."),
         QStringLiteral("assessments")},
        {QStringLiteral("prescriptions"), QStringLiteral("assets/icon_prescriptions.svg"),
         QStringLiteral("Prescriptions"),
         QStringLiteral("See the best exercises for your body, based on your assessment results."),
         QStringLiteral("prescriptions")},
        {QStringLiteral("session-builder"), QStringLiteral("assets/icon_quorix.svg"),
         QStringLiteral("Session Builder"),
         QStringLiteral("Create a session custom-tailored to challenge you at the right level."),
         QStringLiteral("session-builder")},
        {QStringLiteral("minis"), QStringLiteral("assets/icon_minis.svg"), QStringLiteral("Your Sessions"),
         QStringLiteral("Choose a short pre-made session to improve how you feel, fast."),
         QStringLiteral("minis")},
        {QStringLiteral("health-score"), QStringLiteral("assets/icon-health-score.svg"),
         QStringLiteral("plyx Health Score"),
         QStringLiteral("Check in on your movement health to see where to focus next."),
         QStringLiteral("health-score")},
    };
    return cards;
}

QList<DashboardCard> dashboardCards(const QStringList& itemKeys) {
    QList<DashboardCard> shown;
    for (const DashboardCard& card : allDashboardCards()) {
        // Example: the keys minis, assessments, minis and an unknown key give the assessments
        // card, then the minis card, each once.
        if (itemKeys.contains(card.key))
            shown.append(card);
    }
    return shown;
}

QList<DashboardCard> dashboardCards(const std::shared_ptr<const QStringList>& itemKeys) {
    // A null list gives no cards.
    return itemKeys ? dashboardCards(*itemKeys) : QList<DashboardCard>{};
}

} // namespace plyx::dashboard
