/*
 * Carries one text key with one text value; createEntry fills both, and the class offers no setter
 * afterwards, only read access.
 */
#pragma once

#include <QString>

// A key and a value, both text.
class SqlEntryValueObject
{
public:
    static SqlEntryValueObject createEntry(const QString& key, const QString& value)
    {
        SqlEntryValueObject e;
        e.m_key = key;
        e.m_value = value;
        return e;
    }
    QString key() const { return m_key; }
    QString value() const { return m_value; }

private:
    QString m_key;
    QString m_value;
};
