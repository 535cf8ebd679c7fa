#include "list_rules.h"

#include <algorithm>

namespace plyx {

PanelPress pressPanel(const std::vector<QString>& panelValues, const std::optional<QString>& openValue,
                      int index, bool wasOpen) {
    PanelPress press;
    if (openValue) {
        for (int i = 0; i < static_cast<int>(panelValues.size()); ++i) {
            if (i != index && panelValues[static_cast<size_t>(i)] == *openValue)
                press.closing.push_back({i, false});
        }
    }
    if (!wasOpen && index >= 0 && index < static_cast<int>(panelValues.size()))
        press.openValue = panelValues[static_cast<size_t>(index)];
    press.pressed = {index, !wasOpen};
    return press;
}

QVariantMap PanelListRules::press(const QVariantList& panelValues, const QVariant& openValue, int index,
                                  bool wasOpen) const {
    std::vector<QString> values;
    values.reserve(static_cast<size_t>(panelValues.size()));
    for (const QVariant& v : panelValues)
        values.push_back(v.toString());
    std::optional<QString> open;
    if (openValue.isValid() && !openValue.isNull())
        open = openValue.toString();
    const PanelPress press = pressPanel(values, open, index, wasOpen);
    QVariantList closing;
    for (const PanelReport& report : press.closing)
        closing.append(report.index);
    return {{QStringLiteral("closing"), closing},
            {QStringLiteral("openValue"),
             press.openValue ? QVariant(*press.openValue) : QVariant::fromValue(nullptr)},
            {QStringLiteral("pressedIndex"), press.pressed.index},
            {QStringLiteral("pressedExpanded"), press.pressed.isExpanded}};
}

void ExpandedTileListModel::setItemCount(int count) {
    count = std::max(0, count);
    if (count == itemCount())
        return;
    while (itemCount() < count)
        m_controllers.push_back(new ExpandedTileController(this));
    bool openedChangedNow = false;
    while (itemCount() > count) {
        ExpandedTileController* gone = m_controllers.back();
        m_controllers.pop_back();
        openedChangedNow |= std::erase(m_opened, gone) > 0;
        gone->deleteLater();
    }
    emit itemCountChanged();
    if (openedChangedNow)
        emit openedChanged();
}

void ExpandedTileListModel::setMaxOpened(int limit) {
    if (limit == m_maxOpened)
        return;
    m_maxOpened = limit;
    emit maxOpenedChanged();
}

ExpandedTileController* ExpandedTileListModel::controllerAt(int index) const {
    if (index < 0 || index >= itemCount())
        return nullptr;
    return m_controllers[static_cast<size_t>(index)];
}

void ExpandedTileListModel::tileTapped(int index) {
    ExpandedTileController* controller = controllerAt(index);
    if (!controller)
        return;
    std::erase_if(m_opened, [](const QPointer<ExpandedTileController>& c) { return c.isNull(); });
    if (!controller->isExpanded()) {
        std::erase(m_opened, controller);
    } else {
        if (static_cast<int>(m_opened.size()) == m_maxOpened && !m_opened.empty()) {
            QPointer<ExpandedTileController> last = m_opened.back();
            m_opened.pop_back();
            if (last)
                last->collapse();
        }
        m_opened.emplace_back(controller);
    }
    emit openedChanged();
}

QList<int> ExpandedTileListModel::openedIndexes() const {
    QList<int> indexes;
    for (const auto& opened : m_opened) {
        auto it = std::find(m_controllers.begin(), m_controllers.end(), opened.data());
        if (it != m_controllers.end())
            indexes.append(static_cast<int>(it - m_controllers.begin()));
    }
    return indexes;
}

} // namespace plyx
