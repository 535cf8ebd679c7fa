#pragma once

#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <QVariantMap>

namespace plyx::api::testing {

// Every property of `record` named "id" or ending in "Id", as QML reads it.
template <typename Record> QVariantMap idProperties(const Record& record) {
    QVariantMap found;
    const QMetaObject& meta = Record::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        if (name == QLatin1String("id") || name.endsWith(QLatin1String("Id")))
            found.insert(name, property.readOnGadget(&record));
    }
    return found;
}

} // namespace plyx::api::testing
