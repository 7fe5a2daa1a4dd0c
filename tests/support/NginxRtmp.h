#pragma once

#include "RtmpPublisher.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// nginx with its RTMP module on a free loopback port, run as the current user from a
// temporary folder: "live" (meta copy) and "vod" (the files of vodDir()); and ffmpeg
// publishing test sources (H.264 and AAC) to it. The module is PELMATV_NGINX_RTMP_MODULE
// (environment), else the one configured in CMake. With TLS on, nginx's stream module
// also takes TLS on a second port and passes it on to the RTMP port, with a certificate
// for 127.0.0.1 and localhost signed by a test authority made with openssl at start.
class NginxRtmp
{
public:
    NginxRtmp() = default;
    ~NginxRtmp();

    // Why the peer cannot run here (nginx, its module or ffmpeg missing), or empty.
    static QString missing();
    // The same for the TLS front (nginx's stream module, openssl).
    static QString missingTls();

    // Before start.
    void setTls(bool on) { m_tls = on; }
    quint16 tlsPort() const { return m_tlsPort; }
    // rtmps://host:tlsPort/app
    QString tlsUrl(const QString& app, const QString& host = QStringLiteral("127.0.0.1")) const;
    // The test authority's certificate (PEM).
    QString caFile() const;

    bool start(QString* error);
    void stop();
    // Stops nginx and starts it again on the same port, with the publisher it had.
    bool restart(QString* error);
    quint16 port() const { return m_port; }
    QString url(const QString& app) const;
    // Empty until started; a restart makes a new, empty one.
    QString vodDir() const;

    // Publishes test sources under live/name until stopPublisher or stop, with the stream
    // metadata given as "key=value" texts (a test title when none).
    bool startPublisher(const QString& name, QString* error, const QStringList& metadata = {});
    void stopPublisher();

private:
    bool startOnce(QString* error);
    bool launch(QString* error);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_nginx;
    std::unique_ptr<RtmpPublisher> m_publisher;
    quint16 m_port = 0;
    QString m_published;
    QStringList m_publishedMetadata;
    quint16 m_tlsPort = 0;
    bool m_tls = false;
};
