/*
 * Runs a real nginx with its RTMP module, and an ffmpeg publisher, as child processes for tests.
 * start() makes up to three attempts, each filling a configuration template with a fresh folder
 * and port, launching nginx and probing until the port accepts. Only then can startPublisher()
 * reach it, since the publisher's address is built from that port. Stopping runs the other way,
 * publisher first, and both start functions stop what they replace.
 */
#include "NginxRtmp.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
QString nginxPath()
{
    // With folders given, findExecutable searches only those and not PATH, which for ordinary
    // users often lacks /usr/sbin.
    return QStandardPaths::findExecutable(
        QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}
QString ffmpegPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}
quint16 freePort()
{
    QTcpServer s;
    // Port 0 lets the system choose. The socket closes on return, so the number is free again but
    // not reserved.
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
    if (nginxPath().isEmpty())
        return QStringLiteral("nginx is not installed (scripts/setup installs it)");
    if (!QFile::exists(QStringLiteral(PELMATV_NGINX_RTMP_MODULE)))
        return QStringLiteral("the nginx RTMP module is not installed (libnginx-mod-rtmp)");
    if (ffmpegPath().isEmpty())
        return QStringLiteral("ffmpeg is not installed (scripts/setup installs it)");
    return {};
}

QString NginxRtmp::url(const QString& app) const
{
    // The port is 0 until a start has picked one, so ask for the address after start().
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(app);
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
    // The old nginx must be gone before the next line replaces m_dir, because that deletes the
    // folder it runs in.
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
    conf.replace("@MODULE@", PELMATV_NGINX_RTMP_MODULE);
    const QString confPath = m_dir->filePath(QStringLiteral("nginx.conf"));
    QFile out(confPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(conf) != conf.size()) {
        *error = QStringLiteral("cannot write ") + confPath;
        return false;
    }
    // Flushes the file to disk before nginx reads it.
    out.close();

    m_nginx = std::make_unique<QProcess>();
    // Puts nginx's error output in the same stream, so readAll() below can report both.
    m_nginx->setProcessChannelMode(QProcess::MergedChannels);
    m_nginx->start(nginxPath(),
                   {QStringLiteral("-p"), m_dir->path(), QStringLiteral("-c"), confPath,
                    QStringLiteral("-e"), m_dir->filePath(QStringLiteral("error.log"))});
    // This only says that the process was launched; a bad configuration or a taken port shows up
    // in the loop below.
    if (!m_nginx->waitForStarted(5000)) {
        *error = QStringLiteral("nginx did not start: ") + m_nginx->errorString();
        return false;
    }
    // Ready once the port accepts.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && m_nginx->state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200))
            return true;
        // Serves as the pause between probes and also lets QProcess notice an exit, as no event
        // loop runs here to update state().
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
    // Ends ffmpeg while its server is still up.
    stopPublisher();
    if (m_nginx) {
        m_nginx->terminate();
        // Three seconds to end by itself, then a forced kill, so stop() can block for about four
        // seconds per process. With nothing running it does nothing.
        if (!m_nginx->waitForFinished(3000)) {
            m_nginx->kill();
            m_nginx->waitForFinished(1000);
        }
        m_nginx.reset();
    }
}

bool NginxRtmp::startPublisher(const QString& name, QString* error)
{
    stopPublisher();
    m_ffmpeg = std::make_unique<QProcess>();
    m_ffmpeg->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Discards the output that nobody reads; errors go to the test's own error stream.
    m_ffmpeg->setStandardOutputFile(QProcess::nullDevice());
    // -re paces both sources at real time, and -g 25 at 25 frames per second gives a key frame
    // every second, so a joining player waits about that long for a picture.
    m_ffmpeg->start(ffmpegPath(), {QStringLiteral("-hide_banner"),
                                   QStringLiteral("-loglevel"),
                                   QStringLiteral("error"),
                                   QStringLiteral("-re"),
                                   QStringLiteral("-f"),
                                   QStringLiteral("lavfi"),
                                   QStringLiteral("-i"),
                                   QStringLiteral("testsrc=size=320x180:rate=25"),
                                   QStringLiteral("-re"),
                                   QStringLiteral("-f"),
                                   QStringLiteral("lavfi"),
                                   QStringLiteral("-i"),
                                   QStringLiteral("sine=frequency=440:sample_rate=44100"),
                                   QStringLiteral("-c:v"),
                                   QStringLiteral("libx264"),
                                   QStringLiteral("-preset"),
                                   QStringLiteral("ultrafast"),
                                   QStringLiteral("-tune"),
                                   QStringLiteral("zerolatency"),
                                   QStringLiteral("-g"),
                                   QStringLiteral("25"),
                                   QStringLiteral("-c:a"),
                                   QStringLiteral("aac"),
                                   QStringLiteral("-metadata"),
                                   QStringLiteral("title=Test programme"),
                                   QStringLiteral("-f"),
                                   QStringLiteral("flv"),
                                   url(QStringLiteral("live/") + name)});
    if (!m_ffmpeg->waitForStarted(5000)) {
        *error = QStringLiteral("ffmpeg did not start: ") + m_ffmpeg->errorString();
        return false;
    }
    // True means ffmpeg is running, not that the stream is already published.
    return true;
}

void NginxRtmp::stopPublisher()
{
    if (m_ffmpeg) {
        m_ffmpeg->terminate();
        if (!m_ffmpeg->waitForFinished(3000)) {
            m_ffmpeg->kill();
            m_ffmpeg->waitForFinished(1000);
        }
        m_ffmpeg.reset();
    }
}
