/*
 * Decodes H.264 packets with libavcodec and hands out each picture as an RGB QImage with its time.
 * configure takes the stream's AVC record and must succeed first; decode then sends one packet and
 * receive converts whatever pictures are ready. One packet may yield none or several, since
 * pictures can be held back for reordering. drain fetches those still held at the end of a stream.
 */
#include "media/decode/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace {
// Anything larger is refused rather than converted.
constexpr int MaxDimension = 8192;

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLatin1(text);
}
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

// sws_freeContext does not clear the caller's pointer. Without the reset, receive would pass a
// freed context to sws_getCachedContext.
void VideoDecoder::release()
{
    avcodec_free_context(&m_ctx);
    sws_freeContext(m_sws);
    m_sws = nullptr;
}

bool VideoDecoder::configure(const QByteArray& avcConfig, QString* error)
{
    release();
    // The size is tested before any byte is read. The low five bits of byte 5 count the SPS
    // entries: 0xe1 gives 1 and is accepted, 0xe0 gives 0 and is refused.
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
    // The zeroed padding is required by FFmpeg, whose readers may run past the end; the context
    // owns the block.
    m_ctx->extradata =
        static_cast<uint8_t*>(av_mallocz(size_t(avcConfig.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    memcpy(m_ctx->extradata, avcConfig.constData(), size_t(avcConfig.size()));
    m_ctx->extradata_size = int(avcConfig.size());
    m_ctx->pkt_timebase = AVRational{1, 1000};
    // One thread: frame threads would hold frames back and lengthen the zap.
    m_ctx->thread_count = 1;
    const int rc = avcodec_open2(m_ctx, codec, nullptr);
    if (rc < 0) {
        *error = QStringLiteral("H.264 decoder refused the configuration: ") + avError(rc);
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
    if (av_new_packet(m_packet, int(data.size())) < 0) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    // The bytes are copied into a packet from av_new_packet because it carries the padding the
    // decoder needs, which a QByteArray does not promise.
    memcpy(m_packet->data, data.constData(), size_t(data.size()));
    // The two times differ when pictures are stored in another order than they are shown; both are
    // in milliseconds.
    m_packet->dts = dts;
    m_packet->pts = pts;
    const int rc = avcodec_send_packet(m_ctx, m_packet);
    av_packet_unref(m_packet);
    // Runs before the error check, so pictures finished earlier still reach the caller.
    receive(out);
    if (rc < 0 && rc != AVERROR(EAGAIN)) {
        *error = avError(rc);
        return false;
    }
    return true;
}

void VideoDecoder::receive(std::vector<DecodedVideoFrame>& out)
{
    while (avcodec_receive_frame(m_ctx, m_frame) == 0) {
        const int w = m_frame->width, h = m_frame->height;
        // A picture outside these limits is skipped without an error, so decode can return true
        // and add nothing.
        if (w > 0 && h > 0 && w <= MaxDimension && h <= MaxDimension) {
            // The converter is reused while size and pixel format stay the same, and replaced when
            // either changes. Input and output sizes are equal, so only the pixel format is
            // converted.
            m_sws = sws_getCachedContext(m_sws, w, h, AVPixelFormat(m_frame->format), w, h,
                                         AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                         nullptr);
            if (m_sws) {
                QImage image(w, h, QImage::Format_RGB32);
                uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
                // The image's own line length is passed on, so rows land correctly whatever their
                // alignment.
                int stride[4] = {int(image.bytesPerLine()), 0, 0, 0};
                sws_scale(m_sws, m_frame->data, m_frame->linesize, 0, h, dst, stride);
                const qint64 t = m_frame->best_effort_timestamp != AV_NOPTS_VALUE
                                     ? m_frame->best_effort_timestamp
                                     : m_frame->pts;
                out.push_back({std::move(image), t});
            }
        }
        av_frame_unref(m_frame);
    }
}

// Drops held pictures and reference data but keeps the configuration; the next packet should be a
// key frame.
void VideoDecoder::flush()
{
    if (m_ctx)
        avcodec_flush_buffers(m_ctx);
}

void VideoDecoder::drain(std::vector<DecodedVideoFrame>& out)
{
    if (!m_ctx)
        return;
    // A null packet marks the end of the stream and makes the decoder release the pictures it was
    // holding. It would accept no further packets until the flush below.
    avcodec_send_packet(m_ctx, nullptr);
    receive(out);
    avcodec_flush_buffers(m_ctx); // leaves draining mode
}
