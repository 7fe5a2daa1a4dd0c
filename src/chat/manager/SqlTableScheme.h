#pragma once

#include "chat/manager/SqlFieldValueObject.h"

#include <QList>
#include <QStringList>

// One chat table: its name and its columns, the row id "id" first.
class SqlTableScheme
{
public:
    explicit SqlTableScheme(const QString& name = {});

    QString name;
    QList<SqlFieldValueObject> scheme;

    void addField(const QString& fieldName, const QString& type,
                  const std::optional<QString>& defaultValue = std::nullopt,
                  bool acceptsNull = false);
    QStringList fields() const;
};
