#pragma once

#include "mediadecode/VideoPicture.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

struct DecodedVideoFrame
{
    VideoPicture picture;
    qint64 pts = 0; // ms
};

// H.264 decoder built from an AVC decoder configuration record (no probing). Its pictures
// keep the decoder's planes. Not thread-safe: one thread uses it.
class VideoDecoder
{
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // (Re)builds the decoder from the configuration record. False, with a reason, when the
    // record is unusable; the previous decoder is gone either way.
    bool configure(const QByteArray& avcConfig, QString* error);
    bool isConfigured() const { return m_ctx != nullptr; }

    // Decodes length-prefixed NAL units. Frames that come out are appended to `out`.
    // False, with a reason, when the decoder rejected the data; it stays usable.
    bool decode(const QByteArray& data, qint64 dts, qint64 pts, std::vector<DecodedVideoFrame>& out,
                QString* error);
    // Drops frames held for reordering (after a seek or a jump).
    void flush();
    // Hands out the frames still held at the end of the stream.
    void drain(std::vector<DecodedVideoFrame>& out);
    // Frees the decoder and its picture buffers (those still held elsewhere live on with
    // their holders); configure() builds it again.
    void release();

private:
    void receive(std::vector<DecodedVideoFrame>& out);

    AVCodecContext* m_ctx = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
};
