/*
 * readTextList turns the optional text-list reader into a required one: when the list is absent it
 * throws a JsonError that names the key's path.
 */
#include "models/record_support.h"

namespace plyx::api::records {

QList<QString> readTextList(const json::ObjectReader& object, const std::string& key) {
    std::optional<QList<QString>> texts = object.optTextList(key);
    if (!texts) {
        throw json::JsonError(
            (object.pathOf(key) + QStringLiteral(": required value is missing")).toStdString());
    }
    return std::move(*texts);
}

} // namespace plyx::api::records
