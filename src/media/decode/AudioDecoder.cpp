/*
 * Decodes AAC or MP3 packets with libavcodec and converts the sound to interleaved 16-bit stereo
 * at OutputRate. configure must succeed before decode does anything; each decode call sends one
 * packet and then lets receive collect the finished frames. The frame and packet objects are
 * reused for the decoder's whole life, while release drops the codec and resampler on
 * reconfiguration.
 */
#include "media/decode/AudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace {
QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLatin1(text);
}
} // namespace

AudioDecoder::AudioDecoder()
{
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
}

AudioDecoder::~AudioDecoder()
{
    release();
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
}

// Leaves both pointers null, so calling it twice does no harm. The remembered input format is
// reset to values no usable frame has.
void AudioDecoder::release()
{
    avcodec_free_context(&m_ctx);
    swr_free(&m_swr);
    m_swrRate = 0;
    m_swrFormat = -1;
    m_swrChannels = 0;
}

// The old decoder is released first, so after a failure decode returns false until a later
// configure succeeds. error must point to a string. MP3 may come without configuration bytes; AAC
// needs at least two.
bool AudioDecoder::configure(Codec codec, const QByteArray& config, QString* error)
{
    release();
    m_codec = codec;
    if (codec == Aac && config.size() < 2) {
        *error = QStringLiteral("AAC AudioSpecificConfig too short");
        return false;
    }
    const AVCodec* c = avcodec_find_decoder(codec == Aac ? AV_CODEC_ID_AAC : AV_CODEC_ID_MP3);
    if (!c) {
        *error = QStringLiteral("no audio decoder");
        return false;
    }
    m_ctx = avcodec_alloc_context3(c);
    if (!config.isEmpty()) {
        // Decoders may read a little past the end of extradata, so FFmpeg requires this zeroed
        // padding. The codec context owns the block and frees it.
        m_ctx->extradata =
            static_cast<uint8_t*>(av_mallocz(size_t(config.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
        memcpy(m_ctx->extradata, config.constData(), size_t(config.size()));
        m_ctx->extradata_size = int(config.size());
    }
    // Times passed to decode, and those on the resulting sound, are in milliseconds.
    m_ctx->pkt_timebase = AVRational{1, 1000};
    const int rc = avcodec_open2(m_ctx, c, nullptr);
    if (rc < 0) {
        *error = QStringLiteral("audio decoder refused the configuration: ") + avError(rc);
        release();
        return false;
    }
    return true;
}

// Returns false without setting error when there is no decoder or no data.
bool AudioDecoder::decode(const QByteArray& data, qint64 pts, std::vector<DecodedAudio>& out,
                          QString* error)
{
    if (!m_ctx || data.isEmpty())
        return false;
    if (av_new_packet(m_packet, int(data.size())) < 0) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    memcpy(m_packet->data, data.constData(), size_t(data.size()));
    m_packet->pts = m_packet->dts = pts;
    const int rc = avcodec_send_packet(m_ctx, m_packet);
    av_packet_unref(m_packet);
    // Frames are collected even if sending failed, so sound already decoded is delivered before
    // the error is reported.
    receive(out);
    if (rc < 0 && rc != AVERROR(EAGAIN)) {
        *error = avError(rc);
        return false;
    }
    return true;
}

void AudioDecoder::receive(std::vector<DecodedAudio>& out)
{
    while (avcodec_receive_frame(m_ctx, m_frame) == 0) {
        const int channels = m_frame->ch_layout.nb_channels;
        if (m_frame->nb_samples > 0 && channels > 0 && m_frame->sample_rate > 0) {
            // The resampler is rebuilt when the stream's rate, sample format or channel count
            // changes. If building fails it stays null, this frame is dropped and the next one
            // tries again.
            if (!m_swr || m_swrRate != m_frame->sample_rate || m_swrFormat != m_frame->format ||
                m_swrChannels != channels) {
                swr_free(&m_swr);
                AVChannelLayout outLayout = AV_CHANNEL_LAYOUT_STEREO;
                if (swr_alloc_set_opts2(&m_swr, &outLayout, AV_SAMPLE_FMT_S16, OutputRate,
                                        &m_frame->ch_layout, AVSampleFormat(m_frame->format),
                                        m_frame->sample_rate, 0, nullptr) < 0 ||
                    swr_init(m_swr) < 0)
                    swr_free(&m_swr);
                m_swrRate = m_frame->sample_rate;
                m_swrFormat = m_frame->format;
                m_swrChannels = channels;
            }
            if (m_swr) {
                // This is an upper bound that includes samples waiting in the resampler, so the
                // buffer is cut to the real count afterwards. With two bytes per sample and
                // channel, 1024 stereo samples take 4096 bytes.
                const int maxOut = swr_get_out_samples(m_swr, m_frame->nb_samples);
                QByteArray pcm(qsizetype(maxOut) * OutputChannels * 2, Qt::Uninitialized);
                uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(pcm.data())};
                const int n = swr_convert(m_swr, dst, maxOut,
                                          const_cast<const uint8_t**>(m_frame->extended_data),
                                          m_frame->nb_samples);
                if (n > 0) {
                    pcm.truncate(qsizetype(n) * OutputChannels * 2);
                    const qint64 t = m_frame->best_effort_timestamp != AV_NOPTS_VALUE
                                         ? m_frame->best_effort_timestamp
                                         : m_frame->pts;
                    out.push_back({std::move(pcm), t});
                }
            }
        }
        av_frame_unref(m_frame);
    }
}

// Forgets buffered input but keeps the configuration, so decoding can go on from another position.
void AudioDecoder::flush()
{
    if (m_ctx)
        avcodec_flush_buffers(m_ctx);
}
