#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// ffmpeg publishing a test pattern and a tone, H.264 and AAC in FLV, in real time to an
// rtmp:// address, until stopped or destroyed.
class RtmpPublisher
{
public:
    ~RtmpPublisher();
    // `extra` goes before the output (e.g. "-metadata", "title=..."); false when ffmpeg
    // does not start.
    bool start(const QString& url, const QStringList& extra = {}, int gop = 25,
               const QString& size = QStringLiteral("320x240"),
               const QString& pattern = QStringLiteral("smptebars"));
    void stop();

private:
    QProcess m_ffmpeg;
};
