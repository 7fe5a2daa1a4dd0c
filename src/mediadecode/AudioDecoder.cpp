/*
 * Turns AAC, MP3 or PCM packets into fixed-format stereo chunks through FFmpeg's codec and
 * resampler. configure() has to succeed before decode() accepts data; decode() hands each packet
 * to DecoderUtil::decodePacket(), which calls back receive() to drain the codec, convert the
 * frames and append them with their times. The resampler is built from the first usable frame and
 * rebuilt when the frame format changes. Frame and packet live as long as the object, while
 * release() drops codec and resampler together so that it can be configured again.
 */
#include "mediadecode/AudioDecoder.h"

#include "mediadecode/DecoderUtil.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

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

void AudioDecoder::release()
{
    // Both free calls also null their pointer, so isConfigured() turns false and a repeated
    // release does nothing.
    avcodec_free_context(&m_ctx);
    swr_free(&m_swr);
    m_swrRate = 0;
    m_swrFormat = -1;
    m_swrChannels = 0;
}

int AudioDecoder::flvRate(int rateBits)
{
    static constexpr int Rates[4] = {5512, 11025, 22050, 44100};
    return Rates[rateBits & 3];
}

bool AudioDecoder::configure(Codec codec, const QByteArray& config, QString* error)
{
    // The old decoder goes first, so a failed configuration leaves the object unconfigured instead
    // of still set up for the previous stream.
    release();
    m_codec = codec;
    if (codec == Aac && config.size() < 2) {
        *error = QStringLiteral("AAC AudioSpecificConfig too short");
        return false;
    }
    if (codec == Pcm && (config.size() != 1 || !(config.at(0) & 0x02))) {
        *error = QStringLiteral("PCM other than 16-bit");
        return false;
    }
    const AVCodecID id = codec == Aac ? AV_CODEC_ID_AAC
                         : codec == Mp3 ? AV_CODEC_ID_MP3
                                        : AV_CODEC_ID_PCM_S16LE;
    const AVCodec* c = avcodec_find_decoder(id);
    if (!c) {
        *error = QStringLiteral("no audio decoder");
        return false;
    }
    m_ctx = avcodec_alloc_context3(c);
    if (codec == Pcm) {
        // Raw samples say nothing of their rate and channels: the sound header does.
        const int header = quint8(config.at(0));
        // The shifted header still holds the format bits, which flvRate() masks off. For 0x3f,
        // 0x3f >> 2 is 15 and 15 & 3 is 3, so 44100 Hz; the low bit 1 gives two channels.
        m_ctx->sample_rate = flvRate(header >> 2);
        av_channel_layout_default(&m_ctx->ch_layout, (header & 1) + 1);
    } else {
        DecoderUtil::setExtradata(m_ctx, config);
    }
    // Packet times are in milliseconds, and the decoder needs that unit when it adjusts timestamps
    // itself.
    m_ctx->pkt_timebase = AVRational{1, 1000};
    const int rc = avcodec_open2(m_ctx, c, nullptr);
    if (rc < 0) {
        *error = QStringLiteral("audio decoder refused the configuration: ") +
                 DecoderUtil::errorText(rc);
        // A context that failed to open must not stay, because isConfigured() and decode() test
        // only the pointer.
        release();
        return false;
    }
    return true;
}

bool AudioDecoder::decode(const QByteArray& data, qint64 pts, std::vector<DecodedAudio>& out,
                          QString* error)
{
    if (!m_ctx || data.isEmpty())
        return false;
    return DecoderUtil::decodePacket(
        m_ctx, m_packet, data, pts, pts, [&] { receive(out); }, error);
}

void AudioDecoder::receive(std::vector<DecodedAudio>& out)
{
    // Any nonzero result ends the loop, whether the codec wants more input or has failed.
    while (avcodec_receive_frame(m_ctx, m_frame) == 0) {
        const int channels = m_frame->ch_layout.nb_channels;
        if (m_frame->nb_samples > 0 && channels > 0 && m_frame->sample_rate > 0) {
            // A resampler is set up for one input format, so a change of rate, sample format or
            // channel count needs a new one. After a failed setup m_swr is null: this frame is
            // dropped and the next one tries again.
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
                // This is an upper bound that includes samples the resampler still holds. The
                // buffer is sized for it and cut to the real count below; 1114 samples, for
                // example, take 1114 * 2 * 2 = 4456 bytes.
                const int maxOut = swr_get_out_samples(m_swr, m_frame->nb_samples);
                QByteArray pcm(qsizetype(maxOut) * OutputChannels * 2, Qt::Uninitialized);
                uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(pcm.data())};
                const int n = swr_convert(m_swr, dst, maxOut,
                                          const_cast<const uint8_t**>(m_frame->extended_data),
                                          m_frame->nb_samples);
                if (n > 0) {
                    pcm.truncate(qsizetype(n) * OutputChannels * 2);
                    out.push_back({std::move(pcm), DecoderUtil::frameTime(m_frame)});
                }
            }
        }
        av_frame_unref(m_frame);
    }
}

void AudioDecoder::flush()
{
    if (m_ctx)
        avcodec_flush_buffers(m_ctx);
}
