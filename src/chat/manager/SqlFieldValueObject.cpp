/*
 * Builds a column's clause for the create statement from the settings held in the object.
 */
#include "chat/manager/SqlFieldValueObject.h"

SqlFieldValueObject::SqlFieldValueObject(const QString& name, const QString& type, int limit,
                                         bool autoIncrement, bool primaryKey,
                                         const std::optional<QString>& defaultValue,
                                         bool acceptsNull)
    : m_fieldName(name), m_fieldType(type), m_fieldLimit(limit), m_defaultValue(defaultValue),
      m_isAutoIncrement(autoIncrement), m_isPrimaryKey(primaryKey), m_isNull(acceptsNull)
{
}

QString SqlFieldValueObject::field() const
{
    QString clause = m_fieldName + QLatin1Char(' ') + m_fieldType;
    if (m_fieldLimit > 0)
        clause += QLatin1Char('(') + QString::number(m_fieldLimit) + QLatin1Char(')');
    // SQLite's grammar takes AUTOINCREMENT only after PRIMARY KEY, so this order must stay.
    if (m_isPrimaryKey)
        clause += QLatin1Char(' ') + PRIMARY_KEY;
    if (m_isAutoIncrement)
        clause += QLatin1Char(' ') + AUTOINCREMENT;
    // An empty default writes no DEFAULT at all. Quotes are doubled to stay inside the literal: a
    // VARCHAR column n with limit 20 and default it's gives n VARCHAR(20) DEFAULT 'it''s' NOT
    // NULL.
    if (m_defaultValue && !m_defaultValue->isEmpty()) {
        QString quoted = *m_defaultValue;
        quoted.replace(QLatin1Char('\''), QLatin1String("''"));
        clause += QLatin1String(" DEFAULT '") + quoted + QLatin1Char('\'');
    }
    clause += m_isNull ? NULL_ : NOT_NULL;
    return clause;
}
