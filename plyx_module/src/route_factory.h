#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace plyx {

// The first page of a frame: the route (in the route table, Routes.qml) and its parameters.
struct FirstRoute {
    QString routeName;
    QVariantMap properties; // the route's parameters

    friend bool operator==(const FirstRoute&, const FirstRoute&) = default;
};

// The route factory: the host's starting page decides the first page. The comparison is exact; an
// unknown starting page opens the directory. Ids go into the parameters as their decimal text.
[[nodiscard]] FirstRoute firstRouteFor(const QString& startingPage, std::optional<qint64> assessmentId,
                                       std::optional<qint64> reliefId);

} // namespace plyx
