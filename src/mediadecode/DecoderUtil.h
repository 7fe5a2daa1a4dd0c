#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// The pieces the audio and the video decoder share.
namespace DecoderUtil {

// FFmpeg's text for an error code.
QString errorText(int code);
// Gives the codec context a padded copy of config as its extradata; none for an empty config.
void setExtradata(AVCodecContext* ctx, const QByteArray& config);
// Sends a copy of data with the timestamps as one packet through packet, then takes the
// decoded frames by receive. False with *error set when out of memory (nothing sent) or when
// the decoder refused the packet (a full decoder is no refusal).
bool decodePacket(AVCodecContext* ctx, AVPacket* packet, const QByteArray& data, qint64 dts,
                  qint64 pts, const std::function<void()>& receive, QString* error);
// The frame's best-effort timestamp, else its pts.
qint64 frameTime(const AVFrame* frame);

} // namespace DecoderUtil
