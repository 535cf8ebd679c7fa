#pragma once

// Ids on their way to and from QML. A QML int has 32 bits and a QML number is exact only up to 2^53, while a
// backend id is any signed 64-bit integer, so an id never reaches QML as a number: QML sees the id's decimal
// text, hands it back untouched (as a route parameter, a key property, a signal argument), and only C++
// reads it as an id again.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace plyx::api {

// The decimal text of an id, as QML sees it: "-" for a negative id, no leading zeros.
[[nodiscard]] inline QString idText(qint64 id) {
    return QString::number(id);
}

// An id that may be none, for QML: its text, or an invalid QVariant (undefined in QML) for none.
[[nodiscard]] inline QVariant idTextOrNone(const std::optional<qint64>& id) {
    return id ? QVariant(idText(*id)) : QVariant();
}

// A list of ids, for QML: their texts, in order.
[[nodiscard]] QStringList idTexts(const QList<qint64>& ids);

// The id of a text that QML handed back: exactly what idText writes (an optional "-", then decimal digits
// without a leading zero, in the signed 64-bit range). Any other text, white space included, is none.
[[nodiscard]] std::optional<qint64> idFromText(QStringView text);

} // namespace plyx::api
