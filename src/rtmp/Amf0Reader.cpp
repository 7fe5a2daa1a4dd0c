#include "rtmp/Amf0Reader.h"

#include <cstring>

namespace {
enum Marker : quint8
{
    kNumber = 0x00,
    kBoolean = 0x01,
    kString = 0x02,
    kObject = 0x03,
    kNull = 0x05,
    kUndefined = 0x06,
    kReference = 0x07,
    kEcmaArray = 0x08,
    kObjectEnd = 0x09,
    kStrictArray = 0x0A,
    kDate = 0x0B,
    kLongString = 0x0C,
    kUnsupported = 0x0D,
    kXmlDocument = 0x0F,
    kTypedObject = 0x10,
};
} // namespace

bool Amf0Reader::read(AmfValue& out)
{
    if (failed())
        return false;
    return readValue(out, 0);
}

bool Amf0Reader::readAll(QList<AmfValue>& out)
{
    while (!atEnd()) {
        AmfValue v;
        if (!read(v))
            return false;
        out.append(std::move(v));
    }
    return !failed();
}

bool Amf0Reader::fail(const QString& why)
{
    if (m_error.isEmpty())
        m_error = why + QStringLiteral(" at byte ") + QString::number(m_pos);
    return false;
}

bool Amf0Reader::readU8(quint8& v)
{
    if (m_data.size() - m_pos < 1)
        return fail(QStringLiteral("truncated value"));
    v = quint8(m_data[m_pos++]);
    return true;
}

bool Amf0Reader::readU16(quint16& v)
{
    if (m_data.size() - m_pos < 2)
        return fail(QStringLiteral("truncated value"));
    const auto* p = reinterpret_cast<const uchar*>(m_data.data() + m_pos);
    v = quint16((p[0] << 8) | p[1]);
    m_pos += 2;
    return true;
}

bool Amf0Reader::readU32(quint32& v)
{
    if (m_data.size() - m_pos < 4)
        return fail(QStringLiteral("truncated value"));
    const auto* p = reinterpret_cast<const uchar*>(m_data.data() + m_pos);
    v = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
    m_pos += 4;
    return true;
}

bool Amf0Reader::readDouble(double& v)
{
    if (m_data.size() - m_pos < 8)
        return fail(QStringLiteral("truncated number"));
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | quint8(m_data[m_pos + i]);
    std::memcpy(&v, &bits, sizeof v);
    m_pos += 8;
    return true;
}

bool Amf0Reader::readUtf8(qsizetype length, QString& out)
{
    if (length < 0 || m_data.size() - m_pos < length)
        return fail(QStringLiteral("string longer than its message"));
    out = QString::fromUtf8(m_data.data() + m_pos, length);
    m_pos += length;
    return true;
}

// Object-like bodies: key/value pairs up to the end marker (an empty key and 0x09).
// An ECMA array that simply runs out at the end of the buffer is accepted, as some
// encoders leave its end marker out.
bool Amf0Reader::readProperties(QList<AmfValue::Property>& out, int depth, bool endOptional)
{
    for (;;) {
        if (endOptional && atEnd())
            return true;
        quint16 keyLength = 0;
        if (!readU16(keyLength))
            return false;
        QString key;
        if (!readUtf8(keyLength, key))
            return false;
        if (keyLength == 0) {
            quint8 marker = 0;
            if (!readU8(marker))
                return false;
            if (marker == kObjectEnd)
                return true;
            --m_pos; // an empty key with a real value
        }
        AmfValue value;
        if (!readValue(value, depth + 1))
            return false;
        out.append({std::move(key), std::move(value)});
    }
}

bool Amf0Reader::readValue(AmfValue& out, int depth)
{
    if (depth > kMaxDepth)
        return fail(QStringLiteral("values nested too deeply"));
    if (++m_values > kMaxValues)
        return fail(QStringLiteral("too many values"));
    quint8 marker = 0;
    if (!readU8(marker))
        return false;
    switch (marker) {
    case kNumber: {
        double d = 0;
        if (!readDouble(d))
            return false;
        out = AmfValue::number(d);
        return true;
    }
    case kBoolean: {
        quint8 b = 0;
        if (!readU8(b))
            return false;
        out = AmfValue::boolean(b != 0);
        return true;
    }
    case kString: {
        quint16 n = 0;
        QString s;
        if (!readU16(n) || !readUtf8(n, s))
            return false;
        out = AmfValue::string(s);
        return true;
    }
    case kLongString:
    case kXmlDocument: {
        quint32 n = 0;
        QString s;
        if (!readU32(n) || !readUtf8(qsizetype(n), s))
            return false;
        out = AmfValue::string(s);
        return true;
    }
    case kObject:
    case kTypedObject: {
        if (marker == kTypedObject) {
            quint16 n = 0;
            QString className;
            if (!readU16(n) || !readUtf8(n, className))
                return false;
        }
        QList<AmfValue::Property> props;
        if (!readProperties(props, depth, false))
            return false;
        out = AmfValue::object(std::move(props));
        return true;
    }
    case kEcmaArray: {
        quint32 count = 0; // advisory only
        QList<AmfValue::Property> props;
        if (!readU32(count) || !readProperties(props, depth, true))
            return false;
        out = AmfValue::ecmaArray(std::move(props));
        return true;
    }
    case kStrictArray: {
        quint32 count = 0;
        if (!readU32(count))
            return false;
        // Every element takes at least one byte: a count beyond the rest is a lie.
        if (qsizetype(count) > m_data.size() - m_pos)
            return fail(QStringLiteral("array count beyond its message"));
        QList<AmfValue> items;
        items.reserve(qsizetype(qMin<quint32>(count, 256)));
        for (quint32 i = 0; i < count; ++i) {
            AmfValue v;
            if (!readValue(v, depth + 1))
                return false;
            items.append(std::move(v));
        }
        out = AmfValue::strictArray(std::move(items));
        return true;
    }
    case kDate: {
        double ms = 0;
        quint16 tz = 0;
        if (!readDouble(ms) || !readU16(tz))
            return false;
        out = AmfValue::date(ms, qint16(tz));
        return true;
    }
    case kNull:
        out = AmfValue::null();
        return true;
    case kUndefined:
    case kUnsupported:
        out = AmfValue();
        return true;
    case kReference: {
        // References point back into the same message; they are read and skipped.
        quint16 index = 0;
        if (!readU16(index))
            return false;
        out = AmfValue();
        return true;
    }
    default:
        --m_pos;
        return fail(QStringLiteral("unknown AMF0 marker 0x") + QString::number(marker, 16));
    }
}
