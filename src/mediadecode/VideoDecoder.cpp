#include "mediadecode/VideoDecoder.h"

#include "mediadecode/DecoderUtil.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {
// The largest picture a device shows (4K, either way up); anything larger is refused by
// the decoder before it allocates a picture.
constexpr int MaxDimension = 4096;
constexpr int MaxPixels = 4096 * 2304;
} // namespace

VideoDecoder::VideoDecoder()
{
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
}

VideoDecoder::~VideoDecoder()
{
    release();
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
}

void VideoDecoder::release()
{
    avcodec_free_context(&m_ctx);
}

bool VideoDecoder::configure(const QByteArray& avcConfig, QString* error)
{
    release();
    const auto* p = reinterpret_cast<const uchar*>(avcConfig.constData());
    // configurationVersion 1, then profile, compatibility, level, length size, SPS count.
    if (avcConfig.size() < 7 || p[0] != 1 || (p[5] & 0x1f) == 0) {
        *error = QStringLiteral("unusable AVC decoder configuration record");
        return false;
    }
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec) {
        *error = QStringLiteral("no H.264 decoder");
        return false;
    }
    m_ctx = avcodec_alloc_context3(codec);
    DecoderUtil::setExtradata(m_ctx, avcConfig);
    m_ctx->pkt_timebase = AVRational{1, 1000};
    // One thread: frame threads would hold frames back and lengthen the zap.
    m_ctx->thread_count = 1;
    m_ctx->max_pixels = MaxPixels;
    const int rc = avcodec_open2(m_ctx, codec, nullptr);
    if (rc < 0) {
        *error = QStringLiteral("H.264 decoder refused the configuration: ") +
                 DecoderUtil::errorText(rc);
        release();
        return false;
    }
    return true;
}

bool VideoDecoder::decode(const QByteArray& data, qint64 dts, qint64 pts,
                          std::vector<DecodedVideoFrame>& out, QString* error)
{
    if (!m_ctx || data.isEmpty())
        return false;
    return DecoderUtil::decodePacket(
        m_ctx, m_packet, data, dts, pts, [&] { receive(out); }, error);
}

void VideoDecoder::receive(std::vector<DecodedVideoFrame>& out)
{
    while (avcodec_receive_frame(m_ctx, m_frame) == 0) {
        const int w = m_frame->width, h = m_frame->height;
        // Pictures are handed on as decoded: they are converted to RGB where they are drawn.
        if (w > 0 && h > 0 && w <= MaxDimension && h <= MaxDimension &&
            qint64(w) * h <= MaxPixels && sws_isSupportedInput(AVPixelFormat(m_frame->format))) {
            const qint64 pts = DecoderUtil::frameTime(m_frame);
            out.push_back({VideoPicture::takeFrame(m_frame), pts});
        }
        av_frame_unref(m_frame);
    }
}

void VideoDecoder::flush()
{
    if (m_ctx)
        avcodec_flush_buffers(m_ctx);
}

void VideoDecoder::drain(std::vector<DecodedVideoFrame>& out)
{
    if (!m_ctx)
        return;
    avcodec_send_packet(m_ctx, nullptr);
    receive(out);
    avcodec_flush_buffers(m_ctx); // leaves draining mode
}
