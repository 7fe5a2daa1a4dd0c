/*
 * Converts float samples to 16-bit values and wraps finished PCM bytes in a WAV header. encode
 * expects its input to be little-endian already and copies it unchanged behind the header.
 */
#include "client/chat/WavFile.h"

#include <QtEndian>

namespace WavFile {

qint16 toPcm16(float sample)
{
    // Clamped first, because a value beyond the 16-bit range must not reach the cast: 1.5 gives
    // 32767, 0.5 gives 16383.
    const float s = qBound(-1.0f, sample, 1.0f);
    return static_cast<qint16>(s * 32767.0f); // the cast cuts toward zero
}

namespace {
void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
} // namespace

QByteArray encode(const QByteArray& pcm16, int sampleRate, int channels)
{
    const quint32 dataBytes = quint32(pcm16.size());
    QByteArray out;
    out.reserve(HEADER_BYTES + pcm16.size());
    out.append("RIFF", 4);
    // Counts all that follows this field: the 44 header bytes less the first 8, plus the data.
    // 1000 bytes of samples give 1036 in a file of 1044.
    put32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    put32(out, 16);
    put16(out, 1);
    put16(out, quint16(channels));
    put32(out, quint32(sampleRate));
    // Bytes per second, then bytes per frame of all channels: 88200 and 2 for 44100 Hz mono.
    put32(out, quint32(sampleRate * channels * 2));
    put16(out, quint16(channels * 2));
    put16(out, 16);
    out.append("data", 4);
    put32(out, dataBytes);
    out.append(pcm16);
    return out;
}

} // namespace WavFile
