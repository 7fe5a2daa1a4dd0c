#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// One AMF0 value. Objects and ECMA arrays keep their keys in wire order.
class AmfValue
{
public:
    enum class Type
    {
        Number,
        Boolean,
        String,
        Object,
        Null,
        Undefined,
        EcmaArray,
        StrictArray,
        Date,
    };
    using Property = std::pair<QString, AmfValue>;

    AmfValue() = default; // Undefined

    static AmfValue number(double v);
    static AmfValue boolean(bool v);
    static AmfValue string(const QString& v);
    static AmfValue null();
    static AmfValue object(QList<Property> properties = {});
    static AmfValue ecmaArray(QList<Property> properties = {});
    static AmfValue strictArray(QList<AmfValue> elements = {});
    // Milliseconds since 1970-01-01 UTC; the time-zone field is kept but unused.
    static AmfValue date(double msecs, qint16 timeZone = 0);

    // QString -> String, numbers -> Number, bool -> Boolean, invalid or null -> Null,
    // QVariantMap -> Object, QVariantList -> StrictArray, QDateTime -> Date.
    static AmfValue fromVariant(const QVariant& v);
    // The reverse; Undefined and Null become an invalid QVariant.
    QVariant toVariant() const;

    Type type() const { return m_type; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isNullOrUndefined() const { return m_type == Type::Null || m_type == Type::Undefined; }
    bool hasProperties() const { return m_type == Type::Object || m_type == Type::EcmaArray; }

    double toNumber() const { return m_number; } // Number and Date
    bool toBool() const { return m_bool; }
    const QString& toString() const { return m_string; }
    qint16 timeZone() const { return m_timeZone; }
    const QList<Property>& properties() const { return m_properties; }
    const QList<AmfValue>& elements() const { return m_elements; }

    // The first property of that name, or Undefined.
    AmfValue property(const QString& key) const;
    // The property as text when it is a String, else the empty text.
    QString stringProperty(const QString& key) const;

    bool operator==(const AmfValue& other) const;

private:
    Type m_type = Type::Undefined;
    double m_number = 0;
    bool m_bool = false;
    qint16 m_timeZone = 0;
    QString m_string;
    QList<Property> m_properties;
    QList<AmfValue> m_elements;
};
