#pragma once

#include <QByteArray>

#include <optional>

// Bodies of FLV audio and video tags, as RTMP carries them in messages 8 and 9.
namespace flv {

enum VideoCodec { VideoCodecAvc = 7 };
enum VideoFrameType { FrameKey = 1, FrameInter = 2, FrameDisposable = 3, FrameCommand = 5 };
enum AvcPacketType { AvcSequenceHeader = 0, AvcNalu = 1, AvcEndOfSequence = 2 };
enum SoundFormat { SoundMp3 = 2, SoundPcmLe = 3, SoundAac = 10, SoundMp3At8k = 14 };
enum AacPacketType { AacSequenceHeader = 0, AacRaw = 1 };

struct VideoTag
{
    int frameType = 0;
    int codecId = 0;
    int avcPacketType = -1;  // AVC only
    int compositionTime = 0; // AVC only: pts - dts in ms, signed 24-bit
    QByteArray data;         // what follows the header
    bool isKeyframe() const { return frameType == FrameKey; }
};

struct AudioTag
{
    int soundFormat = 0;
    int soundRate = 0; // 0..3: 5.5, 11, 22, 44 kHz
    int soundSize = 0; // 0: 8 bit, 1: 16 bit
    int soundType = 0; // 0: mono, 1: stereo
    int aacPacketType = -1; // AAC only
    QByteArray data;
};

// Header fields and payload of a tag body; nothing when the body is too short.
std::optional<VideoTag> parseVideoTag(const QByteArray& body);
std::optional<AudioTag> parseAudioTag(const QByteArray& body);

} // namespace flv
