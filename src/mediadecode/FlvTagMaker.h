#pragma once

#include "mediadecode/HttpMediaReader.h"

#include <QByteArray>
#include <optional>
#include <vector>

// Turns demuxed H.264, AAC, MP3 and 16-bit PCM packets into FLV tag bodies, the form MediaPlayback
// decodes: H.264 from an AVC configuration record or from Annex B start codes (MPEG-TS),
// AAC with an AudioSpecificConfig or in ADTS frames (MPEG-TS). Sequence headers are made
// before the first data and again whenever the configuration changes.
class FlvTagMaker
{
public:
    using Tag = HttpMediaDelivery::Tag;

    // The codec's extradata as the demuxer gives it (may be empty).
    void setVideoConfig(const QByteArray& extradata);
    void setAacConfig(const QByteArray& extradata);
    // After a seek: the headers go out again before the next data.
    void resendHeaders();

    void video(const QByteArray& data, qint64 dtsMs, qint64 ptsMs, bool keyframe,
               std::vector<Tag>& out);
    void aac(const QByteArray& data, qint64 ptsMs, std::vector<Tag>& out);
    void mp3(const QByteArray& data, qint64 ptsMs, std::vector<Tag>& out);
    // 16-bit little-endian samples at a rate the FLV header can name.
    void pcm(const QByteArray& data, qint64 ptsMs, int rate, int channels, std::vector<Tag>& out);
    // The FLV sound header of 16-bit PCM (format 3); none for a rate other than 5512, 11025,
    // 22050 or 44100 Hz or more than two channels.
    static std::optional<char> pcmHeader(int rate, int channels);

    // Made from an SPS and a PPS; empty when the SPS is too short.
    static QByteArray avcRecord(const QByteArray& sps, const QByteArray& pps);
    // The NAL units between Annex B start codes.
    static std::vector<QByteArray> splitAnnexB(const QByteArray& data);

private:
    void takeAnnexBConfig(const QByteArray& data);
    void sendVideoHeader(quint32 ts, std::vector<Tag>& out);

    QByteArray m_avcRecord;  // the configuration in use
    QByteArray m_sps, m_pps; // last seen in the data (Annex B)
    bool m_lengthPrefixed = false;
    bool m_videoHeaderSent = false;
    QByteArray m_asc;
    bool m_audioHeaderSent = false;
    int m_badAudio = 0;
};
