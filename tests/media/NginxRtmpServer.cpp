/*
 * Runs nginx and ffmpeg as child processes, so that tests can play streams over loopback. start()
 * writes a configuration into the temporary directory, launches nginx with it and returns true
 * once a TCP connection to the chosen port succeeds. url() is of use only after that, since the
 * port is 0 until then. Publisher pushes a live stream to such a URL until it is stopped or
 * destroyed.
 */
#include "NginxRtmpServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace mediatest {

namespace {
QString findModule()
{
    // The environment variable wins and is returned without a check that the file exists.
    // Otherwise the first directory holding the module is used, and an empty result means not
    // found.
    const QByteArray env = qgetenv("PELMATV_NGINX_RTMP_MODULE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    for (const char* dir : {"/usr/lib/nginx/modules", "/usr/lib64/nginx/modules",
                            "/usr/local/lib/nginx/modules"}) {
        const QString p = QString::fromLatin1(dir) + QStringLiteral("/ngx_rtmp_module.so");
        if (QFile::exists(p))
            return p;
    }
    return {};
}

quint16 freePort()
{
    // Port 0 makes the system pick an unused port. The socket closes on return, which leaves the
    // port for nginx to bind.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
} // namespace

NginxRtmpServer::NginxRtmpServer() = default;

NginxRtmpServer::~NginxRtmpServer()
{
    // The process has to be ended here, before the members go, because m_dir then removes the
    // directory nginx works in. The last wait collects a killed process and returns at once if
    // nginx has already exited.
    if (m_nginx.state() != QProcess::NotRunning) {
        m_nginx.terminate();
        if (!m_nginx.waitForFinished(3000))
            m_nginx.kill();
        m_nginx.waitForFinished(3000);
    }
}

QString NginxRtmpServer::url(const QString& app) const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(app);
}

bool NginxRtmpServer::start(QString* error)
{
    const QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                                         {QStringLiteral("/usr/sbin"),
                                                          QStringLiteral("/usr/local/sbin")});
    const QString module = findModule();
    if (nginx.isEmpty() || module.isEmpty()) {
        *error = QStringLiteral("nginx with its RTMP module is not installed (scripts/setup)");
        return false;
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("vod"));
    m_port = freePort();
    const QString dir = m_dir.path();
    // With daemon and master process off, nginx stays the very process that m_nginx started, so
    // its state can be watched and it can be terminated. The first arg() fills each %1 and %2,
    // which leaves %3 as the lowest marker for the port.
    const QString conf = QStringLiteral(
                             "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                             "pid %1/nginx.pid;\nerror_log %1/error.log warn;\n"
                             "load_module %2;\nevents { worker_connections 128; }\n"
                             "rtmp {\n server {\n  listen 127.0.0.1:%3;\n  chunk_size 4096;\n"
                             "  application live { live on; meta copy; }\n"
                             "  application vod { play %1/vod; }\n }\n}\n")
                             .arg(dir, module)
                             .arg(m_port);
    QFile f(m_dir.filePath(QStringLiteral("nginx.conf")));
    if (!f.open(QIODevice::WriteOnly) || f.write(conf.toUtf8()) < 0)
        return false;
    f.close();
    m_nginx.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_nginx.start(nginx, {QStringLiteral("-p"), dir, QStringLiteral("-e"),
                          dir + QStringLiteral("/startup.log"), QStringLiteral("-c"), f.fileName()});
    if (!m_nginx.waitForStarted(5000)) {
        *error = QStringLiteral("nginx did not start");
        return false;
    }
    // A started process need not be listening yet, so the port is probed up to 100 times. The 20
    // ms wait also runs the event loop, and an nginx that has exited ends the loop early, with its
    // error log as the reason.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(100))
            return true;
        if (m_nginx.state() == QProcess::NotRunning)
            break;
        QTest::qWait(20);
    }
    QFile log(m_dir.filePath(QStringLiteral("error.log")));
    log.open(QIODevice::ReadOnly);
    *error = QStringLiteral("nginx did not listen: ") + QString::fromUtf8(log.readAll());
    return false;
}

Publisher::~Publisher()
{
    stop();
}

void Publisher::start(const QString& url, const QStringList& extra, int gop, const QString& size,
                      const QString& pattern)
{
    // "-re" reads the generated input at its own frame rate, which makes the stream run in real
    // time. No duration is set, so it goes on until stop() unless `extra` limits it.
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                     QStringLiteral("error"), QStringLiteral("-re"), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("%1=size=%2:rate=25").arg(pattern, size), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440:sample_rate=44100"),
                     QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                     QStringLiteral("veryfast"), QStringLiteral("-tune"),
                     QStringLiteral("zerolatency"), QStringLiteral("-pix_fmt"),
                     QStringLiteral("yuv420p"), QStringLiteral("-g"), QString::number(gop),
                     QStringLiteral("-c:a"), QStringLiteral("aac")};
    args << extra << QStringLiteral("-f") << QStringLiteral("flv") << url;
    m_ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_ffmpeg.start(QStringLiteral("ffmpeg"), args);
    m_ffmpeg.waitForStarted(5000);
}

void Publisher::stop()
{
    // Makes a second call harmless, as happens when a test stops the publisher and the destructor
    // then does so again.
    if (m_ffmpeg.state() == QProcess::NotRunning)
        return;
    m_ffmpeg.terminate();
    if (!m_ffmpeg.waitForFinished(3000))
        m_ffmpeg.kill();
    m_ffmpeg.waitForFinished(3000);
}

} // namespace mediatest
