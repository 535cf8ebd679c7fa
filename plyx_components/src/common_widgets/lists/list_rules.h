#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace plyx {

// --- PlyxExpansionPanelList -----------------------------------------------------------------------------

struct PanelReport {
    int index = 0;
    bool isExpanded = false;
    friend bool operator==(const PanelReport&, const PanelReport&) = default;
};

// What a press on panel `index` does. The list calls onPanelChanged with every report of `closing`, in order,
// then takes `openValue` as its state and rebuilds, then reports `pressed`.
struct PanelPress {
    std::vector<PanelReport> closing;
    std::optional<QString> openValue;
    PanelReport pressed;
};

// `panelValues`: the panelValue of every panel, in order (a text, so that an id of any size identifies a
// panel); `openValue`: the value of the open panel, if any; `wasOpen`: whether the pressed panel was open.
[[nodiscard]] PanelPress pressPanel(const std::vector<QString>& panelValues,
                                    const std::optional<QString>& openValue, int index, bool wasOpen);

// The panel values of a list model: the text of role `valueRole` of row `row`, or none outside the model or
// when the model has no such role; and every row's, in order (an empty text where a row has none).
[[nodiscard]] std::optional<QString> panelValueAt(const QAbstractItemModel* model, const QString& valueRole,
                                                  int row);
[[nodiscard]] std::vector<QString> panelValues(const QAbstractItemModel* model, const QString& valueRole);

// Between two neighbouring panels there is exactly one gap: before panel `index` when the panel above is
// closed, after it when it is open and not the last.
[[nodiscard]] inline bool panelGapBefore(int index, bool previousOpen) {
    return index != 0 && !previousOpen;
}
[[nodiscard]] inline bool panelGapAfter(int index, int count, bool open) {
    return open && index != count - 1;
}

// The rules above for QML: `PanelListRules.press(...)`. `model` is the list's model, a list model of C++ or
// a ListModel; any other model has no panels.
class PanelListRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The value of panel `row`, or null.
    Q_INVOKABLE QVariant valueAt(QObject* model, const QString& valueRole, int row) const;
    // Answers {closing: [index, ...], openValue: value or null, pressedIndex, pressedExpanded}.
    Q_INVOKABLE QVariantMap press(QObject* model, const QString& valueRole, const QVariant& openValue,
                                  int index, bool wasOpen) const;
    Q_INVOKABLE bool gapBefore(int index, bool previousOpen) const {
        return panelGapBefore(index, previousOpen);
    }
    Q_INVOKABLE bool gapAfter(int index, int count, bool open) const {
        return panelGapAfter(index, count, open);
    }
};

// --- ExpandedTileList -----------------------------------------------------------------------------------

// Whether one tile is open. Every toggle and collapse notifies, also when nothing changes.
class ExpandedTileController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY changed)
public:
    using QObject::QObject;
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    Q_INVOKABLE void toggle() { setExpanded(!m_expanded); }
    Q_INVOKABLE void collapse() { setExpanded(false); }

signals:
    void changed();

private:
    void setExpanded(bool expanded) {
        m_expanded = expanded;
        emit changed();
    }
    bool m_expanded = false;
};

// The controllers of an ExpandedTileList and its accordion, as the list view's model: one row per item, whose
// role "controller" is the item's controller, made for the item count of the first build and for every item
// added later (a row added or removed leaves the other rows and their tiles as they are); at most
// `maxOpened` tiles opened by touch stay open.
class ExpandedTileListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY itemCountChanged)
    Q_PROPERTY(int maxOpened READ maxOpened WRITE setMaxOpened NOTIFY maxOpenedChanged)
    Q_PROPERTY(int openedCount READ openedCount NOTIFY openedChanged)
public:
    enum Role { ControllerRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int itemCount() const { return static_cast<int>(m_controllers.size()); }
    void setItemCount(int count);
    [[nodiscard]] int maxOpened() const { return m_maxOpened; }
    void setMaxOpened(int limit);
    [[nodiscard]] int openedCount() const { return static_cast<int>(m_opened.size()); }

    // The controller of item `index`, or null outside the list.
    Q_INVOKABLE plyx::ExpandedTileController* controllerAt(int index) const;
    // The accordion, run after tile `index` flipped its own controller on a tap.
    Q_INVOKABLE void tileTapped(int index);
    // Items whose tiles were opened by touch and are still open, in the order they were opened.
    Q_INVOKABLE QList<int> openedIndexes() const;

signals:
    void itemCountChanged();
    void maxOpenedChanged();
    void openedChanged();

private:
    std::vector<ExpandedTileController*> m_controllers;
    std::vector<QPointer<ExpandedTileController>> m_opened;
    int m_maxOpened = 1;
};

} // namespace plyx
