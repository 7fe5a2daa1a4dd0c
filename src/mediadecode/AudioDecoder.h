#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

struct DecodedAudio
{
    QByteArray pcm; // interleaved signed 16-bit at the output rate and channel count
    qint64 pts = 0; // ms
};

// AAC (from its AudioSpecificConfig), MP3 or 16-bit little-endian PCM decoder, resampling to
// one fixed output format.
class AudioDecoder
{
public:
    enum Codec { Aac, Mp3, Pcm };
    static constexpr int OutputRate = 48000;
    static constexpr int OutputChannels = 2;

    AudioDecoder();
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // AAC needs its AudioSpecificConfig; MP3 takes none; PCM takes its FLV sound header
    // byte (rate and channel bits; 16-bit samples only).
    bool configure(Codec codec, const QByteArray& config, QString* error);
    bool isConfigured() const { return m_ctx != nullptr; }
    Codec codec() const { return m_codec; }

    // The sample rate an FLV sound header's rate bits (0..3) stand for.
    static int flvRate(int rateBits);

    bool decode(const QByteArray& data, qint64 pts, std::vector<DecodedAudio>& out, QString* error);
    void flush();

private:
    void receive(std::vector<DecodedAudio>& out);
    void release();

    Codec m_codec = Aac;
    AVCodecContext* m_ctx = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwrContext* m_swr = nullptr;
    int m_swrRate = 0, m_swrFormat = -1, m_swrChannels = 0;
};
