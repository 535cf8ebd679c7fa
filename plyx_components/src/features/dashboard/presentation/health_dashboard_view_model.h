#pragma once

#include "features/dashboard/domain/dashboard_card.h"
#include "persistence/module_keys.h"

#include <view_model.h>

#include <QQmlEngine>
#include <QVariantList>

namespace plyx::dashboard {

// What the movement health dashboard shows: the cards the host's dashboard items ask for, in the
// dashboard's order, as {key, asset, title, text, route} rows. It follows the dashboard items alone, so a new
// configuration that keeps them changes nothing here.
class HealthDashboardViewModel : public plyx::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
public:
    explicit HealthDashboardViewModel(QObject* parent = nullptr);

    [[nodiscard]] QVariantList cards() const;

signals:
    void cardsChanged();

protected:
    void attached() override;

private:
    QList<DashboardCard> m_cards;
};

} // namespace plyx::dashboard
