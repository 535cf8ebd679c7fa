#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>

namespace plyx {

// The items of a row that scrolls sideways inside a page's list (`SidewaysRow`), and how far the row is
// scrolled. The page's list destroys a line that leaves its view and makes it again when it comes back; the
// row's place is kept here, with the items that live as long as the page's lines, so the new row starts
// where the old one was left.
class SidewaysRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's lines make the items of their rows.")
    Q_PROPERTY(qreal scrolled READ scrolled WRITE setScrolled NOTIFY scrolledChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    // How far the row is scrolled from its start, in pixels.
    [[nodiscard]] qreal scrolled() const { return m_scrolled; }
    void setScrolled(qreal scrolled);

signals:
    void scrolledChanged();

private:
    qreal m_scrolled = 0;
};

} // namespace plyx
