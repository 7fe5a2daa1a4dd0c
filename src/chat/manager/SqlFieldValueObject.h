/*
 * Holds the parts of one SQL column definition and joins them to text on demand. The constructor
 * or the setters fill the parts, and field() reads them as they stand at the call, so a later
 * setter does not change a clause already built.
 */
#pragma once

#include <QString>
#include <optional>

// One column of a chat table and its clause in the create statement.
class SqlFieldValueObject
{
public:
    static inline const QString AUTOINCREMENT = QStringLiteral("AUTOINCREMENT");
    static inline const QString PRIMARY_KEY = QStringLiteral("PRIMARY KEY");
    // These two carry their own leading space because field() appends them directly; the key words
    // above get theirs there.
    static inline const QString NULL_ = QStringLiteral(" NULL");
    static inline const QString NOT_NULL = QStringLiteral(" NOT NULL");

    SqlFieldValueObject(const QString& name, const QString& type, int limit = 0,
                        bool autoIncrement = false, bool primaryKey = false,
                        const std::optional<QString>& defaultValue = std::nullopt,
                        bool acceptsNull = false);

    void autoIncrement(bool value) { m_isAutoIncrement = value; }
    void primary(bool value) { m_isPrimaryKey = value; }
    void fieldName(const QString& value) { m_fieldName = value; }
    void fieldType(const QString& value) { m_fieldType = value; }
    void fieldLimit(int value) { m_fieldLimit = value; }
    void defaultValue(const std::optional<QString>& value) { m_defaultValue = value; }
    void isNull(bool value) { m_isNull = value; }

    QString fieldName() const { return m_fieldName; }
    bool isNull() const { return m_isNull; }

    // The column clause: name, type, limit, keys, default and nullability.
    QString field() const;

private:
    QString m_fieldName;
    QString m_fieldType;
    // 0 or less writes no length after the type.
    int m_fieldLimit = 0;
    // nullopt and the empty text both leave out the DEFAULT clause.
    std::optional<QString> m_defaultValue;
    bool m_isAutoIncrement = false;
    bool m_isPrimaryKey = false;
    bool m_isNull = false;
};
