/*
 * Runs a prosody server as a foreground child process with its files in a temporary folder.
 * Whichever of start() and registerUser() comes first finds m_port at zero, makes the certificates
 * and writes the configuration; later calls reuse both, so the port and the accounts outlast a
 * stop and a new start. start() returns true once the port takes connections, and stop() ends the
 * process but leaves the folder. Failed steps leave their reason in m_error.
 */
#include "ProsodyFixture.h"

#include "ChildProcess.h"
#include "TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

ProsodyFixture::ProsodyFixture()
{
    // writeConfig names these two folders as data_path and certificates.
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("certs"));
}

ProsodyFixture::~ProsodyFixture()
{
    stop();
}

QString ProsodyFixture::caFile() const
{
    return path(QStringLiteral("ca.crt"));
}

QString ProsodyFixture::logText() const
{
    QFile f(path(QStringLiteral("prosody.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool ProsodyFixture::run(const QString& program, const QStringList& args)
{
    return testcerts::runTool(program, args, &m_error);
}

bool ProsodyFixture::makeCertificates()
{
    return testcerts::make(m_dir.path(), QStringLiteral("DNS:localhost"), &m_error);
}

void ProsodyFixture::writeConfig()
{
    // Port 0 lets the kernel pick a free port; the probe must be closed again before prosody can
    // bind it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    m_port = probe.serverPort();
    probe.close();

    // A Lua table that is pasted below into the hosts that use TLS, so they share one key and
    // certificate.
    const QString ssl =
        QStringLiteral("{ key = \"%1\"; certificate = \"%2\" }")
            .arg(path(QStringLiteral("host.key")), path(QStringLiteral("host.crt")));
    // Order matters in this file: settings before the first VirtualHost are global, and those
    // after a VirtualHost or Component line belong to that host. A new global option has to go
    // above "localhost".
    QString cfg;
    // Running as root in CI: prosody must not switch users, and its posix module stays off.
    cfg += QStringLiteral("run_as_root = true\n");
    cfg += QStringLiteral("pidfile = \"%1\"\n").arg(path(QStringLiteral("prosody.pid")));
    cfg += QStringLiteral("data_path = \"%1\"\n").arg(path(QStringLiteral("data")));
    cfg += QStringLiteral("certificates = \"%1\"\n").arg(path(QStringLiteral("certs")));
    cfg += QStringLiteral("log = { debug = \"%1\" }\n").arg(path(QStringLiteral("prosody.log")));
    cfg += QStringLiteral("modules_enabled = { \"roster\"; \"saslauth\"; \"tls\"; \"disco\"; "
                          "\"ping\"; \"vcard\"; \"offline\" }\n");
    cfg += QStringLiteral("modules_disabled = { \"posix\"; \"s2s\" }\n");
    cfg += QStringLiteral("c2s_ports = { %1 }\n").arg(m_port);
    cfg += QStringLiteral("c2s_interfaces = { \"127.0.0.1\" }\n");
    cfg += QStringLiteral("s2s_ports = { }\nhttp_ports = { }\nhttps_ports = { }\n");
    // 1048576 bytes is 1 MiB.
    cfg += QStringLiteral("c2s_stanza_size_limit = 1048576\n");
    cfg += QStringLiteral("authentication = \"internal_hashed\"\nstorage = \"internal\"\n");
    cfg += QStringLiteral("VirtualHost \"localhost\"\n  ssl = %1\n").arg(ssl);
    cfg += QStringLiteral("VirtualHost \"wrong.test\"\n  ssl = %1\n").arg(ssl);
    // These options loosen encryption for this host alone; the global settings above stay as they
    // are for the others.
    cfg +=
        QStringLiteral("VirtualHost \"plain.test\"\n  c2s_require_encryption = false\n"
                       "  allow_unencrypted_plain_auth = true\n  modules_disabled = { \"tls\" }\n");
    // Groups: prosody's own multi-user chat, rooms made on first join.
    cfg += QStringLiteral("Component \"conference.localhost\" \"muc\"\n"
                          "  restrict_room_creation = false\n  muc_room_locking = false\n");
    QFile f(path(QStringLiteral("prosody.cfg.lua")));
    if (f.open(QIODevice::WriteOnly))
        f.write(cfg.toUtf8());
}

bool ProsodyFixture::start()
{
    if (isRunning())
        return true;
    // A port that is already set means an earlier start() or registerUser() did the set-up, and
    // accounts registered before the first start are kept.
    if (m_port == 0) {
        if (!makeCertificates())
            return false;
        writeConfig();
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    endWithParent(*m_process);
    // With -F prosody stays in the foreground, so the QProcess follows the server itself and
    // stop() reaches it.
    m_process->start(QStringLiteral("prosody"), {QStringLiteral("-F"), QStringLiteral("--config"),
                                                 path(QStringLiteral("prosody.cfg.lua"))});
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("prosody did not start");
        return false;
    }
    // Ready once its port takes connections.
    const bool ready = QTest::qWaitFor(
        [this] {
            // A process that has ended also stops the wait, so true here does not yet mean ready;
            // the state is checked once more below.
            if (m_process->state() != QProcess::Running)
                return true;
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            return s.waitForConnected(100);
        },
        60000); // ends as soon as the port answers: generous for a loaded machine
    if (!ready || m_process->state() != QProcess::Running) {
        // Joins the process output with the last 2000 characters of the debug log, since the cause
        // may be in either.
        m_error = QStringLiteral("prosody is not listening: ") +
                  QString::fromLocal8Bit(m_process->readAll()) + logText().right(2000);
        return false;
    }
    return true;
}

void ProsodyFixture::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        // Five seconds to end in order, then a kill and up to two more seconds.
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
    m_process.reset();
}

bool ProsodyFixture::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

bool ProsodyFixture::registerUser(const QString& user, const QString& host, const QString& password)
{
    // Makes the configuration if start() has not run yet, because prosodyctl needs it to find the
    // data folder.
    if (m_port == 0) {
        if (!makeCertificates())
            return false;
        writeConfig();
    }
    return run(QStringLiteral("prosodyctl"),
               {QStringLiteral("--config"), path(QStringLiteral("prosody.cfg.lua")),
                QStringLiteral("register"), user, host, password});
}
