#pragma once

#include <models/record_id.h>
#include <plyx/json/reader.h>
#include <shown_text.h>

#include <QHashFunctions>
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>

namespace plyx::health {

// One flagged body segment of the user. Every field is required. The status is kept as the backend sends
// it ("RED", "YELLOW", "GREEN", or any other level); the health score screen decides how each looks.
class UserBodyFlag {
    Q_GADGET
    QML_VALUE_TYPE(userBodyFlag)
    Q_PROPERTY(QString bodySegmentId READ bodySegmentIdText CONSTANT)
    Q_PROPERTY(QString status READ status CONSTANT)
    Q_PROPERTY(QString label READ shownLabel CONSTANT)
public:
    struct Fields {
        qint64 bodySegmentId = 0;
        QString status;
        QString label;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    UserBodyFlag() = default;
    explicit UserBodyFlag(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] qint64 bodySegmentId() const { return m.bodySegmentId; }
    [[nodiscard]] QString bodySegmentIdText() const { return api::idText(m.bodySegmentId); }
    [[nodiscard]] const QString& status() const { return m.status; }
    [[nodiscard]] const QString& label() const { return m.label; }

    [[nodiscard]] static UserBodyFlag fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static UserBodyFlag read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const UserBodyFlag& a, const UserBodyFlag& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownLabel() const { return shownText(label()); }

private:
    Fields m;
};

size_t qHash(const UserBodyFlag& value, size_t seed = 0);

} // namespace plyx::health
