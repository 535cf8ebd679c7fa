/*
 * Holds the rule for a press in an expansion panel list and the accordion of an expanded tile
 * list. pressPanel works on plain panel values, which panelValues and panelValueAt read from any
 * item model by role name. PanelListRules turns both into QVariant results for QML.
 * ExpandedTileListModel owns one controller per row and keeps m_opened, the controllers opened by
 * touch in opening order. tileTapped caps that list at maxOpened, and setItemCount removes the
 * controllers of removed rows from it.
 */
#include "list_rules.h"

#include <algorithm>

namespace plyx {

// The pressed panel itself is skipped here because its report comes last. Example: values
// ["a","b","a"], open "a", index 1, wasOpen false gives closing [{0,false},{2,false}], openValue
// "b" and pressed {1,true}.
PanelPress pressPanel(const std::vector<QString>& panelValues, const std::optional<QString>& openValue,
                      int index, bool wasOpen) {
    PanelPress press;
    if (openValue) {
        for (int i = 0; i < static_cast<int>(panelValues.size()); ++i) {
            if (i != index && panelValues[static_cast<size_t>(i)] == *openValue)
                press.closing.push_back({i, false});
        }
    }
    // A press on an open panel, or an index outside the list, leaves openValue empty, so no panel
    // is open afterwards. Example: with the values above, open "a", index 0 and wasOpen true give
    // closing [{2,false}], no openValue and pressed {0,false}.
    if (!wasOpen && index >= 0 && index < static_cast<int>(panelValues.size()))
        press.openValue = panelValues[static_cast<size_t>(index)];
    // The pressed report always flips wasOpen, even for an index outside the list.
    press.pressed = {index, !wasOpen};
    return press;
}

namespace {
// The role named `name` of `model`, or none.
std::optional<int> roleNamed(const QAbstractItemModel& model, const QString& name) {
    // Role names are byte arrays, so the text is compared as UTF-8. The first entry with that name
    // is returned.
    const QByteArray key = name.toUtf8();
    const QHash<int, QByteArray> roles = model.roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() == key)
            return it.key();
    }
    return std::nullopt;
}
} // namespace

std::optional<QString> panelValueAt(const QAbstractItemModel* model, const QString& valueRole, int row) {
    // Rows are checked before the role is looked up, so a missing model or a bad row never reaches
    // roleNames.
    if (!model || row < 0 || row >= model->rowCount())
        return std::nullopt;
    const std::optional<int> role = roleNamed(*model, valueRole);
    if (!role)
        return std::nullopt;
    return model->data(model->index(row, 0), *role).toString();
}

std::vector<QString> panelValues(const QAbstractItemModel* model, const QString& valueRole) {
    std::vector<QString> values;
    if (!model)
        return values;
    const int rows = model->rowCount();
    values.reserve(static_cast<size_t>(rows));
    // The role is looked up once for all rows. Without it every row still gets an empty text, so
    // positions in the result stay equal to row numbers.
    const std::optional<int> role = roleNamed(*model, valueRole);
    for (int row = 0; row < rows; ++row)
        values.push_back(role ? model->data(model->index(row, 0), *role).toString() : QString());
    return values;
}

QVariant PanelListRules::valueAt(QObject* model, const QString& valueRole, int row) const {
    const std::optional<QString> value =
        panelValueAt(qobject_cast<QAbstractItemModel*>(model), valueRole, row);
    // A null QVariant rather than an invalid one, so QML receives null and not undefined.
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

QVariantMap PanelListRules::press(QObject* model, const QString& valueRole, const QVariant& openValue,
                                  int index, bool wasOpen) const {
    const std::vector<QString> values = panelValues(qobject_cast<QAbstractItemModel*>(model), valueRole);
    std::optional<QString> open;
    // Both undefined and null mean that no panel is open; any other value is compared as text.
    if (openValue.isValid() && !openValue.isNull())
        open = openValue.toString();
    const PanelPress press = pressPanel(values, open, index, wasOpen);
    QVariantList closing;
    // Only indexes are passed to QML, since every closing report has isExpanded false.
    for (const PanelReport& report : press.closing)
        closing.append(report.index);
    return {{QStringLiteral("closing"), closing},
            {QStringLiteral("openValue"),
             press.openValue ? QVariant(*press.openValue) : QVariant::fromValue(nullptr)},
            {QStringLiteral("pressedIndex"), press.pressed.index},
            {QStringLiteral("pressedExpanded"), press.pressed.isExpanded}};
}

int ExpandedTileListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : itemCount();
}

QVariant ExpandedTileListModel::data(const QModelIndex& index, int role) const {
    // The controller is the only role, so every other role answers an invalid QVariant.
    if (!index.isValid() || role != ControllerRole)
        return {};
    ExpandedTileController* controller = controllerAt(index.row());
    return controller ? QVariant::fromValue(controller) : QVariant();
}

QHash<int, QByteArray> ExpandedTileListModel::roleNames() const {
    return {{ControllerRole, "controller"}};
}

void ExpandedTileListModel::setItemCount(int count) {
    // A negative count is taken as zero.
    count = std::max(0, count);
    if (count == itemCount())
        return;
    if (itemCount() < count) {
        // New controllers are parented to the model and appended between the insert signals, so
        // views see the new rows only once they exist.
        beginInsertRows({}, itemCount(), count - 1);
        while (itemCount() < count)
            m_controllers.push_back(new ExpandedTileController(this));
        endInsertRows();
    }
    bool openedChangedNow = false;
    if (itemCount() > count) {
        // Rows go from the end. A removed controller that was open leaves m_opened, which is
        // remembered so openedChanged fires after the removal. deleteLater keeps the object alive
        // until the event loop runs again.
        beginRemoveRows({}, count, itemCount() - 1);
        while (itemCount() > count) {
            ExpandedTileController* gone = m_controllers.back();
            m_controllers.pop_back();
            openedChangedNow |= std::erase(m_opened, gone) > 0;
            gone->deleteLater();
        }
        endRemoveRows();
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
    // Controllers already destroyed drop out first, so they neither count toward the limit nor get
    // popped in place of a live one.
    std::erase_if(m_opened, [](const QPointer<ExpandedTileController>& c) { return c.isNull(); });
    // The tile has already flipped its own controller, so isExpanded is the state after the tap.
    if (!controller->isExpanded()) {
        std::erase(m_opened, controller);
    } else {
        // At the limit, the controller opened most recently is collapsed and replaced. Example:
        // maxOpened 2 and opened [3,5]; opening 7 collapses 5 and leaves [3,7].
        if (static_cast<int>(m_opened.size()) == m_maxOpened && !m_opened.empty()) {
            QPointer<ExpandedTileController> last = m_opened.back();
            m_opened.pop_back();
            if (last)
                last->collapse();
        }
        m_opened.emplace_back(controller);
    }
    // Emitted on every tap, also when nothing changed.
    emit openedChanged();
}

QList<int> ExpandedTileListModel::openedIndexes() const {
    QList<int> indexes;
    // Each opened controller is mapped back to its current row by a linear search. A controller
    // that is no longer in the list is skipped.
    for (const auto& opened : m_opened) {
        auto it = std::find(m_controllers.begin(), m_controllers.end(), opened.data());
        if (it != m_controllers.end())
            indexes.append(static_cast<int>(it - m_controllers.begin()));
    }
    return indexes;
}

} // namespace plyx
