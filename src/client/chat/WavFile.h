#pragma once

#include <QByteArray>
#include <QList>

// A canonical PCM WAV file: RIFF "WAVE", a 16-byte "fmt " chunk (format 1) and one "data"
// chunk, 44 bytes of header; numbers little-endian.
namespace WavFile {
constexpr int HEADER_BYTES = 44;
// Each sample from -1 to 1 times 32767, cut toward zero (values outside are clamped).
qint16 toPcm16(float sample);
QByteArray encode(const QByteArray& pcm16, int sampleRate = 44100, int channels = 1);
} // namespace WavFile
