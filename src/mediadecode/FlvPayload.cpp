/*
 * Splits an FLV tag body into its header bit fields and payload, where AVC and AAC carry a longer
 * header than the other codecs.
 */
#include "mediadecode/FlvPayload.h"

namespace flv {

std::optional<VideoTag> parseVideoTag(const QByteArray& body)
{
    if (body.isEmpty())
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(body.constData());
    VideoTag tag;
    tag.frameType = p[0] >> 4;
    tag.codecId = p[0] & 0x0f;
    if (tag.codecId != VideoCodecAvc) {
        tag.data = body.mid(1);
        return tag;
    }
    if (body.size() < 5)
        return std::nullopt;
    tag.avcPacketType = p[1];
    // The offset is a big-endian signed 24-bit number, so values with the top bit set are moved
    // below zero: bytes ff ff d8 give 0xffffd8 - 0x1000000 = -40.
    int cts = (p[2] << 16) | (p[3] << 8) | p[4];
    if (cts & 0x800000)
        cts -= 0x1000000;
    tag.compositionTime = cts;
    tag.data = body.mid(5);
    return tag;
}

std::optional<AudioTag> parseAudioTag(const QByteArray& body)
{
    if (body.isEmpty())
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(body.constData());
    AudioTag tag;
    // For example, 0xaf splits into format 10, rate 3, size 1 and type 1.
    tag.soundFormat = p[0] >> 4;
    tag.soundRate = (p[0] >> 2) & 3;
    tag.soundSize = (p[0] >> 1) & 1;
    tag.soundType = p[0] & 1;
    if (tag.soundFormat != SoundAac) {
        tag.data = body.mid(1);
        return tag;
    }
    if (body.size() < 2)
        return std::nullopt;
    tag.aacPacketType = p[1];
    tag.data = body.mid(2);
    return tag;
}

} // namespace flv
