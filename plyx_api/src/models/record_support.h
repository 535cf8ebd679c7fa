#pragma once

// Small helpers shared by the backend records' readers, writers and hashes.

#include <plyx/json/reader.h>

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace plyx::api::records {

using json::Json;

// A value that may be none, as a hashable pair.
template <typename T> [[nodiscard]] std::pair<bool, T> hashable(const std::optional<T>& value) {
    return {value.has_value(), value.value_or(T{})};
}

[[nodiscard]] inline Json text(const QString& value) {
    return json::toStdString(value);
}

[[nodiscard]] inline Json orNull(const std::optional<QString>& value) {
    return value ? text(*value) : Json(nullptr);
}

[[nodiscard]] inline Json orNull(const std::optional<qint64>& value) {
    return value ? Json(*value) : Json(nullptr);
}

[[nodiscard]] inline Json textList(const QList<QString>& values) {
    Json array = Json::array();
    for (const QString& value : values) {
        array.push_back(text(value));
    }
    return array;
}

template <typename Record> [[nodiscard]] Json recordList(const QList<Record>& records) {
    Json array = Json::array();
    for (const Record& record : records) {
        array.push_back(record.toJson());
    }
    return array;
}

// A required list of records: every element must be an object that the record's reader accepts.
template <typename Record>
[[nodiscard]] QList<Record> readRecordList(const json::ObjectReader& object, const std::string& key) {
    QList<Record> records;
    for (const json::ObjectReader& element : object.objectList(key)) {
        records.append(Record::fromJson(element.json(), element.path()));
    }
    return records;
}

// A required list of texts (may be empty).
[[nodiscard]] QList<QString> readTextList(const json::ObjectReader& object, const std::string& key);

} // namespace plyx::api::records

// std::hash for records that have a qHash, so they can key unordered containers and holder families.
#define PLYX_API_STD_HASH(Type)                                                                              \
    template <> struct std::hash<Type> {                                                                     \
        std::size_t operator()(const Type& value) const noexcept { return qHash(value, 0); }                 \
    }
