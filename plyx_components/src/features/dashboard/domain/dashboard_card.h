#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace plyx::dashboard {

// One card of the movement health dashboard: the feature it opens and how it shows.
struct DashboardCard {
    QString key;   // the item key the host lists
    QString asset; // SVG icon among the module's assets
    QString title;
    QString text;
    QString route; // the page pushed over the dashboard

    friend bool operator==(const DashboardCard&, const DashboardCard&) = default;
};

// Every card the dashboard knows, in the order the page shows them.
[[nodiscard]] const QList<DashboardCard>& allDashboardCards();

// The cards the host's item keys ask for, always in the dashboard's own order: the order and repetitions of
// the keys play no part, and a key that names no card is ignored. No list shows no card.
[[nodiscard]] QList<DashboardCard> dashboardCards(const QStringList& itemKeys);
[[nodiscard]] QList<DashboardCard> dashboardCards(const std::shared_ptr<const QStringList>& itemKeys);

} // namespace plyx::dashboard
