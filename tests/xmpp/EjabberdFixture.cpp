/*
 * Runs a private ejabberd node as a child process: it writes certificates and configuration into a
 * temporary folder, launches Erlang, polls the client and HTTP ports until both answer, and
 * registers accounts over HTTP. The configuration is written only while m_port is zero, so stop()
 * followed by start() keeps ports, certificates and spool. Steps that fail return false and leave
 * the reason in m_error. registerUser needs the node to be up, because it talks to the node's HTTP
 * listener.
 */
#include "EjabberdFixture.h"

#include "ChildProcess.h"
#include "TestCertificates.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {
const QString kCtl = QStringLiteral("/usr/sbin/ejabberdctl");

// Where the packaged server keeps its Erlang applications: the control script says.
QString erlangLibs()
{
    QFile ctl(kCtl);
    if (!ctl.open(QIODevice::ReadOnly))
        return {};
    // Takes the text between the single quotes: a line ERL_LIBS='/opt/libs' gives /opt/libs. No
    // match gives an empty string, which missing() reports as not installed.
    const auto m = QRegularExpression(QStringLiteral("ERL_LIBS='([^']+)'")).match(QString::fromUtf8(ctl.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

// A free port below the kernel's range for automatic ports: the node takes many seconds to
// start, and a port from that range can meanwhile be handed to another test's server, which
// would then answer in its place.
quint16 freePort()
{
    int low = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    // The file holds two numbers parted by a tab, so "32768", tab, "60999" gives 32768. Text that
    // is no number gives 0, which the next check replaces.
    if (range.open(QIODevice::ReadOnly))
        low = QString::fromLatin1(range.readAll()).split(QLatin1Char('\t')).value(0).trimmed().toInt();
    // Keeps the span passed to bounded() above zero and wide enough: the smallest accepted value,
    // 12001, still leaves 2001 ports to draw from.
    if (low <= 12000)
        low = 32768;
    for (int i = 0; i < 200; ++i) {
        // The upper bound is excluded: with low at 32768 the draw covers 10000 to 32767, just
        // under the automatic range.
        const auto port = quint16(10000 + QRandomGenerator::global()->bounded(low - 10000));
        QTcpServer s;
        // Listening proves that the port can be bound; the probe closes when it leaves scope, so
        // the node can take the port.
        if (s.listen(QHostAddress::LocalHost, port))
            return port;
    }
    // After 200 failed draws the kernel chooses, this time from its automatic range.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
} // namespace

EjabberdFixture::EjabberdFixture()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("spool"));
}

EjabberdFixture::~EjabberdFixture()
{
    stop();
}

QString EjabberdFixture::missing()
{
    // The empty check has to come before the folder search, because QDir with an empty path means
    // the current directory.
    if (QStandardPaths::findExecutable(QStringLiteral("erl")).isEmpty() || erlangLibs().isEmpty() ||
        !QDir(erlangLibs()).entryList({QStringLiteral("ejabberd-*")}, QDir::Dirs).size())
        return QStringLiteral("ejabberd is not installed (scripts/setup installs it)");
    return {};
}

QString EjabberdFixture::caFile() const
{
    return path(QStringLiteral("ca.crt"));
}

QString EjabberdFixture::logText() const
{
    QFile f(path(QStringLiteral("ejabberd.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool EjabberdFixture::writeConfig()
{
    if (!testcerts::make(m_dir.path(), QStringLiteral("DNS:localhost"), &m_error))
        return false;
    // The server reads its key and certificate from one file.
    QFile pem(path(QStringLiteral("host.pem")));
    QFile crt(path(QStringLiteral("host.crt")));
    QFile key(path(QStringLiteral("host.key")));
    if (!pem.open(QIODevice::WriteOnly) || !crt.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot write ") + pem.fileName();
        return false;
    }
    // Certificate first, then key; closing flushes the buffered bytes before the node opens the
    // file.
    pem.write(crt.readAll() + key.readAll());
    pem.close();

    m_port = freePort();
    m_httpPort = freePort();
    // The raw string starts at column zero because YAML nests by indentation. %1 is the joined
    // certificate file, %2 the client port and %3 the HTTP port; the stanza limit of 1048576 bytes
    // is 1 MiB. The HTTP interface grants just the register command, and that only to 127.0.0.1.
    const QString cfg = QStringLiteral(R"(hosts:
  - localhost
loglevel: info
certfiles:
  - "%1"
listen:
  -
    port: %2
    ip: "127.0.0.1"
    module: ejabberd_c2s
    max_stanza_size: 1048576
    starttls_required: true
  -
    port: %3
    ip: "127.0.0.1"
    module: ejabberd_http
    request_handlers:
      /api: mod_http_api
api_permissions:
  "registration from loopback":
    from:
      - mod_http_api
    who:
      ip: 127.0.0.1/32
    what:
      - register
auth_method: internal
acl:
  local:
    user_regexp: ""
access_rules:
  local:
    allow: local
  c2s:
    allow: all
shaper_rules:
  c2s_shaper:
    none: all
modules:
  mod_roster: {}
  mod_offline: {}
  mod_vcard: {}
  mod_ping: {}
  mod_disco: {}
  mod_http_api: {}
)")
                            .arg(pem.fileName())
                            .arg(m_port)
                            .arg(m_httpPort);
    QFile f(path(QStringLiteral("ejabberd.yml")));
    if (!f.open(QIODevice::WriteOnly) || f.write(cfg.toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write ") + f.fileName();
        return false;
    }
    return true;
}

bool EjabberdFixture::start()
{
    if (isRunning())
        return true;
    // On a loaded machine the node can stall while it starts; a second, fresh start then
    // comes up, where waiting longer on the first does not.
    if (startOnce())
        return true;
    qWarning("ejabberd did not come up, starting it again: %s", qPrintable(m_error));
    // Zero makes startOnce() write the configuration again with newly drawn ports, so port()
    // should be read only after start() has returned.
    m_port = 0; // on other ports
    return startOnce();
}

bool EjabberdFixture::startOnce()
{
    if (m_port == 0 && !writeConfig())
        return false;
    m_process = std::make_unique<QProcess>();
    // One merged stream, so that the failure text below holds both normal and error output.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ERL_LIBS"), erlangLibs());
    env.insert(QStringLiteral("EJABBERD_CONFIG_PATH"), path(QStringLiteral("ejabberd.yml")));
    env.insert(QStringLiteral("EJABBERD_LOG_PATH"), path(QStringLiteral("ejabberd.log")));
    env.insert(QStringLiteral("ERL_CRASH_DUMP"), path(QStringLiteral("erl_crash.dump")));
    // Files that the node keeps under the home folder land in the temporary one instead of the
    // user's.
    env.insert(QStringLiteral("HOME"), m_dir.path());
    m_process->setProcessEnvironment(env);
    m_process->setWorkingDirectory(m_dir.path());
    endWithParent(*m_process);
    // No distribution: nothing else can attach to this node, and no port mapper is left.
    m_process->start(QStringLiteral("erl"),
                     {QStringLiteral("-noinput"), QStringLiteral("-start_epmd"), QStringLiteral("false"),
                      QStringLiteral("-mnesia"), QStringLiteral("dir"),
                      QLatin1Char('"') + path(QStringLiteral("spool")) + QLatin1Char('"'),
                      QStringLiteral("-s"), QStringLiteral("ejabberd")});
    // This shows only that erl was launched; whether the server listens is found out by the
    // polling below.
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("ejabberd did not start: ") + m_process->errorString();
        return false;
    }
    const bool ready = QTest::qWaitFor(
        [this] {
            // A dead process also ends the wait, instead of using up the whole cap; the state is
            // therefore checked again afterwards.
            if (m_process->state() != QProcess::Running)
                return true;
            for (quint16 port : {m_port, m_httpPort}) {
                QTcpSocket s;
                s.connectToHost(QHostAddress::LocalHost, port);
                // A port that does not answer within 100 ms ends this round, and qWaitFor tries
                // again from the first port.
                if (!s.waitForConnected(100))
                    return false;
            }
            return true;
        },
        // The Erlang node takes long to start on a loaded machine: the wait ends as soon as
        // both ports answer, so a generous cap costs nothing.
        120000);
    if (!ready || m_process->state() != QProcess::Running) {
        // The output has to be read before stop(), which destroys the process object. Of the log,
        // the last 1500 characters are kept.
        m_error = QStringLiteral("ejabberd is not listening: ") + QString::fromUtf8(m_process->readAll()) +
                  logText().right(1500);
        // Ends a node that runs but does not listen, so the second attempt does not meet it on the
        // same spool.
        stop();
        return false;
    }
    return true;
}

void EjabberdFixture::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        // The node gets 15 seconds to shut down in order, then is killed and given 3 more, so a
        // stop can block for about 18 seconds.
        if (!m_process->waitForFinished(15000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
    m_process.reset();
}

bool EjabberdFixture::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

bool EjabberdFixture::registerUser(const QString& user, const QString& host, const QString& password)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/register").arg(m_httpPort)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("user"), user},
                                                      {QStringLiteral("host"), host},
                                                      {QStringLiteral("password"), password}})
                                .toJson(QJsonDocument::Compact);
    QNetworkReply* reply = nam.post(request, body);
    QEventLoop loop;
    // finished also comes after a failed request, so the loop ends when the connection is refused
    // too.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Without an HTTP answer the attribute is invalid and becomes 0, which the check for 200 turns
    // into a failure reported as "HTTP 0".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    if (status != 200) {
        m_error = QStringLiteral("register %1@%2: HTTP %3 %4").arg(user, host).arg(status).arg(QString::fromUtf8(answer));
        return false;
    }
    return true;
}
