#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace mediatest {

// nginx with its RTMP module on a free loopback port: "live" (meta copy) and "vod"
// (files of vodDir()). Started and stopped by the test.
class NginxRtmpServer
{
public:
    NginxRtmpServer();
    ~NginxRtmpServer();

    // False with a reason when nginx or its module is missing or does not come up.
    bool start(QString* error);
    quint16 port() const { return m_port; }
    QString vodDir() const { return m_dir.filePath(QStringLiteral("vod")); }
    QString url(const QString& app) const;

private:
    QTemporaryDir m_dir;
    QProcess m_nginx;
    quint16 m_port = 0;
};

// ffmpeg publishing SMPTE bars and a tone, H.264/AAC, in real time.
class Publisher
{
public:
    ~Publisher();
    void start(const QString& url, const QStringList& extra = {}, int gop = 25,
               const QString& size = QStringLiteral("320x240"),
               const QString& pattern = QStringLiteral("smptebars"));
    void stop();

private:
    QProcess m_ffmpeg;
};

} // namespace mediatest
