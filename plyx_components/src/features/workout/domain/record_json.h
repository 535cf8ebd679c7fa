/*
 * Small helpers that turn Qt lists into JSON arrays and back. textList and intList build arrays of
 * strings and numbers, readList runs a record type's static read over each element reader, and
 * recordList collects each record's toJson. Element order is kept in both directions.
 */
#pragma once

// JSON helpers shared by the workout and health record readers and writers.

#include <plyx/json/reader.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace plyx::workout::record_json {

inline json::Json textList(const QStringList& texts) {
    json::Json array = json::Json::array();
    for (const QString& text : texts) {
        array.push_back(json::toStdString(text));
    }
    return array;
}

inline json::Json intList(const QList<qint64>& numbers) {
    json::Json array = json::Json::array();
    for (const qint64 number : numbers) {
        array.push_back(number);
    }
    return array;
}

// Each element read by Record::read, in order; nothing gives the empty list.
template <class Record>
QList<Record> readList(const std::optional<std::vector<json::ObjectReader>>& readers) {
    QList<Record> records;
    // An absent array and an empty one both give an empty list, and recordList then writes "[]"
    // either way.
    if (readers) {
        records.reserve(qsizetype(readers->size()));
        for (const json::ObjectReader& reader : *readers) {
            records.append(Record::read(reader));
        }
    }
    return records;
}

template <class Record> json::Json recordList(const QList<Record>& records) {
    json::Json array = json::Json::array();
    for (const Record& record : records) {
        array.push_back(record.toJson());
    }
    return array;
}

inline json::Json jsonText(const QString& value) {
    return json::toStdString(value);
}

} // namespace plyx::workout::record_json
