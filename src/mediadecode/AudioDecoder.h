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

// AAC (from its AudioSpecificConfig) or MP3 decoder, resampling to one fixed output format.
class AudioDecoder
{
public:
    enum Codec { Aac, Mp3 };
    static constexpr int OutputRate = 48000;
    static constexpr int OutputChannels = 2;

    AudioDecoder();
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // AAC needs its AudioSpecificConfig; MP3 takes none.
    bool configure(Codec codec, const QByteArray& config, QString* error);
    bool isConfigured() const { return m_ctx != nullptr; }
    Codec codec() const { return m_codec; }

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
