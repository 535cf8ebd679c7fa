/*
 * Keeps the dashboard cards for the host's current item keys and serves them to QML as a list of
 * maps.
 */
#include "features/dashboard/presentation/health_dashboard_view_model.h"

#include "persistence/module_keys_manager.h"

#include <QVariantMap>

namespace plyx::dashboard {

HealthDashboardViewModel::HealthDashboardViewModel(QObject* parent)
    : ViewModel(parent) {}

void HealthDashboardViewModel::attached() {
    watchValue(moduleKeysManagerProvider.select(&ModuleKeys::dashboardItems),
               [this](const SharedStringList& items) {
                   // A null item list gives an empty card list, so the page then shows no cards.
                   QList<DashboardCard> cards = dashboardCards(items);
                   // Equal cards keep what QML built from them.
                   if (cards == m_cards)
                       return;
                   m_cards = std::move(cards);
                   emit cardsChanged();
               });
}

// Each read converts m_cards afresh into one map per card, in the same order.
QVariantList HealthDashboardViewModel::cards() const {
    QVariantList rows;
    rows.reserve(m_cards.size());
    for (const DashboardCard& card : m_cards) {
        rows.append(QVariantMap{{QStringLiteral("key"), card.key},
                                {QStringLiteral("asset"), card.asset},
                                {QStringLiteral("title"), card.title},
                                {QStringLiteral("text"), card.text},
                                {QStringLiteral("route"), card.route}});
    }
    return rows;
}

} // namespace plyx::dashboard
