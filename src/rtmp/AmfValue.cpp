#include "rtmp/AmfValue.h"

#include <QDateTime>

AmfValue AmfValue::number(double v)
{
    AmfValue a;
    a.m_type = Type::Number;
    a.m_number = v;
    return a;
}

AmfValue AmfValue::boolean(bool v)
{
    AmfValue a;
    a.m_type = Type::Boolean;
    a.m_bool = v;
    return a;
}

AmfValue AmfValue::string(const QString& v)
{
    AmfValue a;
    a.m_type = Type::String;
    a.m_string = v;
    return a;
}

AmfValue AmfValue::null()
{
    AmfValue a;
    a.m_type = Type::Null;
    return a;
}

AmfValue AmfValue::object(QList<Property> properties)
{
    AmfValue a;
    a.m_type = Type::Object;
    a.m_properties = std::move(properties);
    return a;
}

AmfValue AmfValue::ecmaArray(QList<Property> properties)
{
    AmfValue a;
    a.m_type = Type::EcmaArray;
    a.m_properties = std::move(properties);
    return a;
}

AmfValue AmfValue::strictArray(QList<AmfValue> elements)
{
    AmfValue a;
    a.m_type = Type::StrictArray;
    a.m_elements = std::move(elements);
    return a;
}

AmfValue AmfValue::date(double msecs, qint16 timeZone)
{
    AmfValue a;
    a.m_type = Type::Date;
    a.m_number = msecs;
    a.m_timeZone = timeZone;
    return a;
}

AmfValue AmfValue::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return null();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return boolean(v.toBool());
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return number(v.toDouble());
    case QMetaType::QDateTime:
        return date(double(v.toDateTime().toMSecsSinceEpoch()));
    case QMetaType::QVariantMap: {
        const QVariantMap map = v.toMap();
        QList<Property> props;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            props.append({it.key(), fromVariant(it.value())});
        return object(std::move(props));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QList<AmfValue> items;
        for (const QVariant& item : v.toList())
            items.append(fromVariant(item));
        return strictArray(std::move(items));
    }
    default:
        return string(v.toString());
    }
}

QVariant AmfValue::toVariant() const
{
    switch (m_type) {
    case Type::Number:
        return m_number;
    case Type::Boolean:
        return m_bool;
    case Type::String:
        return m_string;
    case Type::Object:
    case Type::EcmaArray: {
        QVariantMap map;
        for (const Property& p : m_properties)
            if (!map.contains(p.first))
                map.insert(p.first, p.second.toVariant());
        return map;
    }
    case Type::StrictArray: {
        QVariantList list;
        for (const AmfValue& e : m_elements)
            list.append(e.toVariant());
        return list;
    }
    case Type::Date:
        return QDateTime::fromMSecsSinceEpoch(qint64(m_number), Qt::UTC);
    case Type::Null:
    case Type::Undefined:
        break;
    }
    return {};
}

AmfValue AmfValue::property(const QString& key) const
{
    for (const Property& p : m_properties)
        if (p.first == key)
            return p.second;
    return {};
}

QString AmfValue::stringProperty(const QString& key) const
{
    for (const Property& p : m_properties)
        if (p.first == key)
            return p.second.isString() ? p.second.toString() : QString();
    return {};
}

bool AmfValue::operator==(const AmfValue& o) const
{
    if (m_type != o.m_type)
        return false;
    switch (m_type) {
    case Type::Number:
        return m_number == o.m_number;
    case Type::Date:
        return m_number == o.m_number && m_timeZone == o.m_timeZone;
    case Type::Boolean:
        return m_bool == o.m_bool;
    case Type::String:
        return m_string == o.m_string;
    case Type::Object:
    case Type::EcmaArray:
        return m_properties == o.m_properties;
    case Type::StrictArray:
        return m_elements == o.m_elements;
    case Type::Null:
    case Type::Undefined:
        return true;
    }
    return false;
}
