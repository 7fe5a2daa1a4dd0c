/*
 * Runs a private nginx as an RTMP server for tests, with ffmpeg publishing to it. start makes a
 * fresh temporary folder, fills the placeholders of a configuration template, writes the result
 * there and hands over to launch, which runs nginx and waits until its ports answer. restart skips
 * the first half and launches again from the folder and ports already held in the members, so it
 * needs an earlier start. Stopping ends the publisher and nginx but leaves the folder in place,
 * which is what makes that restart possible.
 */
#include "NginxRtmp.h"

#include "ChildProcess.h"
#include "RtmpPublisher.h"
#include "TestCertificates.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
QString nginxPath()
{
    // With explicit folders given, findExecutable searches those instead of PATH, so nginx is
    // found even when the user's PATH lacks /usr/sbin.
    return QStandardPaths::findExecutable(
        QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}
QString ffmpegPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}
QString modulePath()
{
    const QByteArray env = qgetenv("PELMATV_NGINX_RTMP_MODULE");
    // The environment wins at run time over the path compiled in; a variable set to an empty text
    // counts as unset.
    return env.isEmpty() ? QStringLiteral(PELMATV_NGINX_RTMP_MODULE) : QString::fromLocal8Bit(env);
}
QString streamModulePath()
{
    const QByteArray env = qgetenv("PELMATV_NGINX_STREAM_MODULE");
    return env.isEmpty() ? QStringLiteral("/usr/lib/nginx/modules/ngx_stream_module.so")
                         : QString::fromLocal8Bit(env);
}
quint16 freePort()
{
    // Port 0 lets the system choose. The socket closes on return, so the number is free at that
    // moment but not reserved.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
} // namespace

NginxRtmp::~NginxRtmp()
{
    stop();
}

QString NginxRtmp::missing()
{
    // Reports the first thing that is absent, so a second one shows up after the first is
    // installed.
    if (nginxPath().isEmpty())
        return QStringLiteral("nginx is not installed (scripts/setup installs it)");
    if (!QFile::exists(modulePath()))
        return QStringLiteral("the nginx RTMP module is not installed (libnginx-mod-rtmp)");
    if (ffmpegPath().isEmpty())
        return QStringLiteral("ffmpeg is not installed (scripts/setup installs it)");
    return {};
}

QString NginxRtmp::missingTls()
{
    if (!QFile::exists(streamModulePath()))
        return QStringLiteral("nginx's stream module is not installed (libnginx-mod-stream)");
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        return QStringLiteral("openssl is not installed (scripts/setup installs it)");
    return {};
}

QString NginxRtmp::tlsUrl(const QString& app, const QString& host) const
{
    return QStringLiteral("rtmps://%1:%2/%3").arg(host).arg(m_tlsPort).arg(app);
}

QString NginxRtmp::caFile() const
{
    // Gives a path without looking whether the file is there; empty before the first start.
    return m_dir ? m_dir->filePath(QStringLiteral("ca.crt")) : QString();
}

QString NginxRtmp::url(const QString& app) const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(app);
}

QString NginxRtmp::vodDir() const
{
    return m_dir ? m_dir->filePath(QStringLiteral("vod")) : QString();
}

bool NginxRtmp::start(QString* error)
{
    // Another process may take the free port between the look-up and nginx's bind.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (startOnce(error))
            return true;
    return false;
}

bool NginxRtmp::startOnce(QString* error)
{
    // The old nginx must end before the next line replaces m_dir, since that deletes the folder it
    // runs in.
    stop();
    m_dir = std::make_unique<QTemporaryDir>();
    m_port = freePort();
    QFile in(QStringLiteral(PELMATV_NGINX_RTMP_CONF));
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + in.fileName();
        return false;
    }
    QByteArray conf = in.readAll();
    conf.replace("@DIR@", m_dir->path().toUtf8());
    conf.replace("@PORT@", QByteArray::number(m_port));
    conf.replace("@MODULE@", modulePath().toUtf8());
    QByteArray streamModule, stream;
    // The TLS part is written into the configuration here and nowhere else, while launch reads
    // m_tls again to decide which ports to wait for. The flag must therefore keep its value from
    // start through any restart.
    if (m_tls) {
        if (!testcerts::make(m_dir->path(), QStringLiteral("IP:127.0.0.1,DNS:localhost"), error))
            return false;
        m_tlsPort = freePort();
        streamModule = "load_module " + streamModulePath().toUtf8() + ";";
        // 127.0.0.2 is the same server under an address the certificate does not name.
        stream = "stream {\n    server {\n        listen 127.0.0.1:" + QByteArray::number(m_tlsPort) +
                 " ssl;\n        listen 127.0.0.2:" + QByteArray::number(m_tlsPort) +
                 " ssl;\n        ssl_certificate " + m_dir->filePath(QStringLiteral("host.crt")).toUtf8() +
                 ";\n        ssl_certificate_key " + m_dir->filePath(QStringLiteral("host.key")).toUtf8() +
                 ";\n        proxy_pass 127.0.0.1:" + QByteArray::number(m_port) + ";\n    }\n}\n";
    }
    // Without TLS both texts are empty and the markers simply vanish from the configuration.
    conf.replace("@STREAM_MODULE@", streamModule);
    conf.replace("@STREAM@", stream);
    QDir(m_dir->path()).mkpath(QStringLiteral("vod"));
    const QString confPath = m_dir->filePath(QStringLiteral("nginx.conf"));
    QFile out(confPath);
    // A short write counts as a failure too, so nginx is not run on a truncated configuration.
    if (!out.open(QIODevice::WriteOnly) || out.write(conf) != conf.size()) {
        *error = QStringLiteral("cannot write ") + confPath;
        return false;
    }
    // Closing flushes the buffered text to disk before nginx reads it.
    out.close();
    return launch(error);
}

bool NginxRtmp::restart(QString* error)
{
    if (!m_dir) {
        *error = QStringLiteral("nginx was never started");
        return false;
    }
    // Copies, because stop clears both members through stopPublisher.
    const QString published = m_published;
    const QStringList metadata = m_publishedMetadata;
    stop();
    // The same folder, configuration and port: clients reconnect to the address they had.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Once nginx answers, the result is that of the publisher: if ffmpeg fails to start,
        // restart returns false without another attempt and nginx keeps running.
        if (launch(error))
            return published.isEmpty() || startPublisher(published, error, metadata);
        QThread::msleep(200);
    }
    return false;
}

bool NginxRtmp::launch(QString* error)
{
    const QString confPath = m_dir->filePath(QStringLiteral("nginx.conf"));
    m_nginx = std::make_unique<QProcess>();
    // Puts standard error into the same stream, so the readAll in the failure message below holds
    // both.
    m_nginx->setProcessChannelMode(QProcess::MergedChannels);
    endWithParent(*m_nginx);
    m_nginx->start(nginxPath(),
                   {QStringLiteral("-p"), m_dir->path(), QStringLiteral("-c"), confPath,
                    QStringLiteral("-e"), m_dir->filePath(QStringLiteral("error.log"))});
    if (!m_nginx->waitForStarted(5000)) {
        *error = QStringLiteral("nginx did not start: ") + m_nginx->errorString();
        return false;
    }
    // Ready once the port accepts.
    // Ends as soon as the ports answer: generous for a loaded machine.
    const QDeadlineTimer deadline(60000);
    // Leaves early when nginx exits, for instance because its port was taken, so the callers'
    // retries need not wait out the full minute.
    while (!deadline.hasExpired() && m_nginx->state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200)) {
            if (!m_tls)
                return true;
            // Both ports must answer within the same pass; if the TLS one does not, the next pass
            // probes the RTMP port again.
            QTcpSocket tls;
            tls.connectToHost(QHostAddress::LocalHost, m_tlsPort);
            if (tls.waitForConnected(200))
                return true;
        }
        // Serves as the pause between probes and also lets QProcess notice an exit without an
        // event loop, which updates the state the loop tests.
        m_nginx->waitForFinished(20);
    }
    QFile log(m_dir->filePath(QStringLiteral("error.log")));
    log.open(QIODevice::ReadOnly);
    *error = QStringLiteral("nginx is not listening: ") + QString::fromUtf8(m_nginx->readAll()) +
             QString::fromUtf8(log.readAll().right(600));
    return false;
}

void NginxRtmp::stop()
{
    stopPublisher();
    if (m_nginx) {
        // Asks first and kills after three seconds without an exit. With no process held this is
        // skipped, so stop can be called repeatedly, as startOnce and the destructor do.
        m_nginx->terminate();
        if (!m_nginx->waitForFinished(3000)) {
            m_nginx->kill();
            m_nginx->waitForFinished(1000);
        }
        m_nginx.reset();
    }
}

bool NginxRtmp::startPublisher(const QString& name, QString* error, const QStringList& metadata)
{
    stopPublisher();
    m_publisher = std::make_unique<RtmpPublisher>();
    QStringList extra;
    // Each entry becomes its own pair of arguments: "title=A" and "artist=B" give -metadata
    // title=A -metadata artist=B.
    for (const QString& entry : metadata.isEmpty() ? QStringList{QStringLiteral("title=Test programme")}
                                                   : metadata)
        extra << QStringLiteral("-metadata") << entry;
    if (!m_publisher->start(url(QStringLiteral("live/") + name), extra, 25,
                            QStringLiteral("320x180"), QStringLiteral("testsrc"))) {
        *error = QStringLiteral("ffmpeg did not start");
        return false;
    }
    // Remembered after a successful start, for restart. The list is kept as it was passed, so an
    // empty one gets the default title again.
    m_published = name;
    m_publishedMetadata = metadata;
    return true;
}

void NginxRtmp::stopPublisher()
{
    m_published.clear();
    m_publishedMetadata.clear();
    m_publisher.reset();
}
