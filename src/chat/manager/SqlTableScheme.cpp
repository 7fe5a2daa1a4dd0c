/*
 * Collects a table's columns in the order they are added, starting with a row id.
 */
#include "chat/manager/SqlTableScheme.h"

#include "chat/manager/SqlFieldType.h"

SqlTableScheme::SqlTableScheme(const QString& tableName) : name(tableName)
{
    // The key words travel inside the type text while both flags stay false; setting the flags too
    // would write them twice. The clause reads id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL.
    scheme.append(SqlFieldValueObject(QStringLiteral("id"),
                                      SqlFieldType::INT + QLatin1Char(' ') +
                                          SqlFieldValueObject::PRIMARY_KEY + QLatin1Char(' ') +
                                          SqlFieldValueObject::AUTOINCREMENT));
}

void SqlTableScheme::addField(const QString& fieldName, const QString& type,
                              const std::optional<QString>& defaultValue, bool acceptsNull)
{
    scheme.append(SqlFieldValueObject(fieldName, type, 0, false, false, defaultValue, acceptsNull));
}

QStringList SqlTableScheme::fields() const
{
    QStringList names;
    for (const SqlFieldValueObject& f : scheme)
        names << f.fieldName();
    return names;
}
