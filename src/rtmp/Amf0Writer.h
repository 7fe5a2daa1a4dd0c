#pragma once

#include "rtmp/AmfValue.h"

#include <QByteArray>

// Appends AMF0 encodings to a byte buffer. Texts over 65535 UTF-8 bytes go out as
// Long String; everything else in its own type.
class Amf0Writer
{
public:
    explicit Amf0Writer(QByteArray& out) : m_out(out) {}

    Amf0Writer& write(const AmfValue& v);
    Amf0Writer& writeNumber(double v);
    Amf0Writer& writeString(const QString& v);
    Amf0Writer& writeNull();

private:
    void writeU16(quint16 v);
    void writeU32(quint32 v);
    void writeDouble(double v);
    void writeKey(const QString& key);
    void writeProperties(const QList<AmfValue::Property>& props);

    QByteArray& m_out;
};
