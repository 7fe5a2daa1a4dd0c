/*
 * Walks an FLV file in memory from tag to tag. The constructor checks signature and header size
 * and sets m_pos to the first tag; next() copies out one body and moves on. Once m_error is set,
 * later calls return nothing, while a normal end leaves it empty.
 */
#include "mediadecode/FlvReader.h"

namespace {
quint32 be24(const uchar* p) { return (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2]; }
quint32 be32(const uchar* p) { return (quint32(p[0]) << 24) | be24(p + 1); }
} // namespace

FlvReader::FlvReader(QByteArray file) : m_file(std::move(file))
{
    const auto* p = reinterpret_cast<const uchar*>(m_file.constData());
    if (m_file.size() < 13 || p[0] != 'F' || p[1] != 'L' || p[2] != 'V') {
        m_error = QStringLiteral("not an FLV file");
        return;
    }
    m_flags = p[4];
    const quint32 offset = be32(p + 5);
    // The 4 bytes kept free hold the size field skipped below; a file of at least 13 bytes keeps
    // the subtraction from wrapping.
    if (offset < 9 || offset > quint32(m_file.size()) - 4) {
        m_error = QStringLiteral("bad FLV header size");
        return;
    }
    m_pos = qsizetype(offset) + 4; // skip PreviousTagSize0
}

std::optional<FlvReader::Tag> FlvReader::next()
{
    if (!m_error.isEmpty() || m_pos >= m_file.size())
        return std::nullopt;
    if (m_file.size() - m_pos < 11) {
        m_error = QStringLiteral("truncated tag header");
        return std::nullopt;
    }
    const auto* p = reinterpret_cast<const uchar*>(m_file.constData()) + m_pos;
    Tag tag;
    tag.type = p[0] & 0x1f;
    const quint32 size = be24(p + 1);
    // The fourth byte holds the top 8 bits: 00 00 01 followed by 01 is 0x01000001.
    tag.timestamp = be24(p + 4) | (quint32(p[7]) << 24);
    if (size > quint32(MaxTagSize) || qsizetype(size) > m_file.size() - m_pos - 11) {
        m_error = QStringLiteral("truncated or oversized tag");
        return std::nullopt;
    }
    tag.body = m_file.mid(m_pos + 11, size);
    // Header, body and trailing size field: a 100-byte body advances 115. If the last size field
    // is cut off, m_pos passes the end, which the test at the top of next() treats as a normal
    // end.
    m_pos += 11 + qsizetype(size) + 4;
    return tag;
}
