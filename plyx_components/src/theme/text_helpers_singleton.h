#pragma once

#include "theme/qml_theme.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace plyx {

// The shared text helpers for the screens, as the QML singleton `TextHelpers`: the same operations as in C++,
// under the same names.
class TextHelpers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QStringList controlledSplit(const QString& text) const;
    Q_INVOKABLE QString toCapitalized(const QString& text) const;
    Q_INVOKABLE QString toTitleCase(const QString& text) const;
    Q_INVOKABLE QString toMinutesFormat(qint64 seconds) const;
    Q_INVOKABLE QString addBreakLinesToList(const QStringList& labels) const;
    Q_INVOKABLE QString fillInSide(const QString& sideLabel, const QString& text) const;
    // An assessment's question with its side label, as one rich-text paragraph (the texts escaped): the runs
    // of generateListText in their styles.
    Q_INVOKABLE QString generateListText(const QString& sideLabel, bool isBilateral,
                                         const plyx::ThemeTextStyle& baseStyle,
                                         const plyx::ThemeTextStyle& sideStyle, const QString& text) const;
};

} // namespace plyx
