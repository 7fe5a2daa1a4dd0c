/*
 * Forwards reads to an inner device and, once a byte has been read, refuses any rewind or move to
 * another position. m_started is never cleared again, so a body serves one sending.
 */
#include "foundation/util/SendOnceBody.h"

#include <QBuffer>

SendOnceBody::SendOnceBody(QByteArray data, QObject* parent) : QIODevice(parent)
{
    auto* buffer = new QBuffer(this);
    buffer->setData(std::move(data));
    buffer->open(QIODevice::ReadOnly);
    m_source = buffer;
    open(QIODevice::ReadOnly);
}

SendOnceBody::SendOnceBody(QIODevice* source, QObject* parent) : QIODevice(parent), m_source(source)
{
    source->setParent(this);
    open(QIODevice::ReadOnly);
}

qint64 SendOnceBody::size() const
{
    return m_source->size();
}

bool SendOnceBody::reset()
{
    return !m_started && m_source->reset() && QIODevice::reset();
}

bool SendOnceBody::seek(qint64 pos)
{
    // Seeking to the current position stays allowed after reading has begun, because it repeats no
    // byte.
    if (pos == QIODevice::pos())
        return QIODevice::seek(pos);
    return !m_started && m_source->seek(pos) && QIODevice::seek(pos);
}

qint64 SendOnceBody::readData(char* data, qint64 maxSize)
{
    const qint64 n = m_source->read(data, maxSize);
    if (n > 0)
        m_started = true;
    return n;
}
