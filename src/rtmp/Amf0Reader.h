#pragma once

#include "rtmp/AmfValue.h"

#include <QByteArrayView>
#include <QString>

// Reads AMF0 values from a byte buffer. Every read is bounds-checked; nesting is capped,
// so a hostile peer can neither read past the buffer nor recurse without end.
// The first failure sticks: later reads fail too and error() tells why.
class Amf0Reader
{
public:
    static constexpr int kMaxDepth = 32;
    // Values per reader, so a message of tiny values cannot cost a hundredfold in memory.
    static constexpr int kMaxValues = 65536;

    explicit Amf0Reader(QByteArrayView data) : m_data(data) {}

    bool read(AmfValue& out);
    // Reads every value up to the end of the buffer.
    bool readAll(QList<AmfValue>& out);

    bool atEnd() const { return m_pos >= m_data.size(); }
    qsizetype position() const { return m_pos; }
    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }

private:
    bool readValue(AmfValue& out, int depth);
    bool readProperties(QList<AmfValue::Property>& out, int depth, bool endOptional);
    bool readU8(quint8& v);
    bool readU16(quint16& v);
    bool readU32(quint32& v);
    bool readDouble(double& v);
    bool readUtf8(qsizetype length, QString& out);
    bool fail(const QString& why);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    int m_values = 0;
    QString m_error;
};
