/*
 * Holds the FFmpeg steps common to the decoders: error text, extradata, a packet's trip through
 * the codec and the choice of a frame's time. The caller owns context, packet and frame;
 * decodePacket() fills the packet, sends it, empties it and then runs the receive callback.
 */
#include "mediadecode/DecoderUtil.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
}

#include <cstring>

namespace DecoderUtil {

QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLatin1(text);
}

void setExtradata(AVCodecContext* ctx, const QByteArray& config)
{
    if (config.isEmpty())
        return;
    // FFmpeg may read past the end of extradata, so zeroed padding follows it. It has to come from
    // FFmpeg's allocator because the context frees it.
    ctx->extradata =
        static_cast<uint8_t*>(av_mallocz(size_t(config.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    memcpy(ctx->extradata, config.constData(), size_t(config.size()));
    ctx->extradata_size = int(config.size());
}

bool decodePacket(AVCodecContext* ctx, AVPacket* packet, const QByteArray& data, qint64 dts,
                  qint64 pts, const std::function<void()>& receive, QString* error)
{
    if (av_new_packet(packet, int(data.size())) < 0) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    memcpy(packet->data, data.constData(), size_t(data.size()));
    packet->dts = dts;
    packet->pts = pts;
    const int rc = avcodec_send_packet(ctx, packet);
    // The codec keeps its own reference to the data, so the packet can be emptied here and used
    // again for the next call.
    av_packet_unref(packet);
    receive();
    if (rc < 0 && rc != AVERROR(EAGAIN)) {
        *error = errorText(rc);
        return false;
    }
    return true;
}

qint64 frameTime(const AVFrame* frame)
{
    return frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp
                                                          : frame->pts;
}

} // namespace DecoderUtil
