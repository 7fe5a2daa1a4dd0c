#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// nginx with its RTMP module on a free loopback port, run as the current user from a
// temporary folder; and ffmpeg publishing test sources (H.264 and AAC) to it.
class NginxRtmp
{
public:
    NginxRtmp() = default;
    ~NginxRtmp();

    // Why the peer cannot run here (nginx, its module or ffmpeg missing), or empty.
    static QString missing();

    bool start(QString* error);
    void stop();
    quint16 port() const { return m_port; }
    QString url(const QString& app) const;

    // Publishes test sources under live/name until stopPublisher or stop.
    bool startPublisher(const QString& name, QString* error);
    void stopPublisher();

private:
    bool startOnce(QString* error);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_nginx;
    std::unique_ptr<QProcess> m_ffmpeg;
    quint16 m_port = 0;
};
