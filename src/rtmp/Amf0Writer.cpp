#include "rtmp/Amf0Writer.h"

#include <algorithm>
#include <cstring>

void Amf0Writer::writeU16(quint16 v)
{
    m_out.append(char(v >> 8)).append(char(v));
}

void Amf0Writer::writeU32(quint32 v)
{
    m_out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

void Amf0Writer::writeDouble(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8)
        m_out.append(char(bits >> shift));
}

// Keys are short strings without a marker; a key too long for its 16-bit length is cut.
void Amf0Writer::writeKey(const QString& key)
{
    QByteArray utf8 = key.toUtf8();
    if (utf8.size() > 0xFFFF)
        utf8.truncate(0xFFFF);
    writeU16(quint16(utf8.size()));
    m_out.append(utf8);
}

void Amf0Writer::writeProperties(const QList<AmfValue::Property>& props)
{
    for (const AmfValue::Property& p : props) {
        if (p.first.isEmpty())
            continue; // an empty key would read as the end marker
        writeKey(p.first);
        write(p.second);
    }
    m_out.append('\0').append('\0').append(char(0x09));
}

Amf0Writer& Amf0Writer::writeNumber(double v)
{
    m_out.append('\0');
    writeDouble(v);
    return *this;
}

Amf0Writer& Amf0Writer::writeString(const QString& v)
{
    const QByteArray utf8 = v.toUtf8();
    if (utf8.size() > 0xFFFF) {
        m_out.append(char(0x0C));
        writeU32(quint32(utf8.size()));
    } else {
        m_out.append(char(0x02));
        writeU16(quint16(utf8.size()));
    }
    m_out.append(utf8);
    return *this;
}

Amf0Writer& Amf0Writer::writeNull()
{
    m_out.append(char(0x05));
    return *this;
}

Amf0Writer& Amf0Writer::write(const AmfValue& v)
{
    switch (v.type()) {
    case AmfValue::Type::Number:
        return writeNumber(v.toNumber());
    case AmfValue::Type::Boolean:
        m_out.append(char(0x01)).append(char(v.toBool() ? 1 : 0));
        break;
    case AmfValue::Type::String:
        return writeString(v.toString());
    case AmfValue::Type::Object:
        m_out.append(char(0x03));
        writeProperties(v.properties());
        break;
    case AmfValue::Type::Null:
        return writeNull();
    case AmfValue::Type::Undefined:
        m_out.append(char(0x06));
        break;
    case AmfValue::Type::EcmaArray:
        m_out.append(char(0x08));
        writeU32(quint32(std::count_if(v.properties().cbegin(), v.properties().cend(),
                                       [](const auto& p) { return !p.first.isEmpty(); })));
        writeProperties(v.properties());
        break;
    case AmfValue::Type::StrictArray:
        m_out.append(char(0x0A));
        writeU32(quint32(v.elements().size()));
        for (const AmfValue& e : v.elements())
            write(e);
        break;
    case AmfValue::Type::Date:
        m_out.append(char(0x0B));
        writeDouble(v.toNumber());
        writeU16(quint16(v.timeZone()));
        break;
    }
    return *this;
}
