#pragma once

// Helpers shared by the workout and health records: their text form "Name(field: value, ...)" and the
// parts of their hashes.

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <type_traits>

namespace plyx::workout::text {

inline QString of(const QString& value) {
    return value;
}
inline QString of(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
template <class T>
requires std::is_integral_v<T> QString of(T value) {
    return QString::number(value);
}
template <class T> QString of(const std::optional<T>& value) {
    return value ? of(*value) : QStringLiteral("null");
}
// Records and other values that print themselves.
template <class T>
requires requires(const T& value) {
    value.toString();
}
QString of(const T& value) {
    return value.toString();
}
template <class T> QString of(const QList<T>& values) {
    QStringList parts;
    parts.reserve(values.size());
    for (const T& value : values) {
        parts.append(of(value));
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Builds "Name(a: 1, b: x)".
class RecordText {
public:
    explicit RecordText(const char* name)
        : m_text(QLatin1String(name) + QLatin1Char('(')) {}

    template <class T> RecordText& field(const char* name, const T& value) {
        if (!m_first) {
            m_text += QStringLiteral(", ");
        }
        m_first = false;
        m_text += QLatin1String(name) + QStringLiteral(": ") + of(value);
        return *this;
    }
    [[nodiscard]] QString done() const { return m_text + QLatin1Char(')'); }

private:
    QString m_text;
    bool m_first = true;
};

// Qt's hashing helpers do not know std::optional; records hash an optional text through this.
inline size_t hashOf(const std::optional<QString>& value, size_t seed = 0) {
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

} // namespace plyx::workout::text
