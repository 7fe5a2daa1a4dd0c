#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A prosody server for the tests, on a free loopback port with its own data folder, log,
// test CA and certificates (made with openssl at start-up). Hosts:
// - "localhost": STARTTLS with a certificate for "localhost" signed by the test CA;
// - "wrong.test": the same certificate, so its name does not match;
// - "plain.test": no TLS at all (encryption not required, PLAIN offered in clear).
// - "conference.localhost": a multi-user chat component (rooms made on first join).
class ProsodyFixture
{
public:
    ProsodyFixture();
    ~ProsodyFixture();

    bool start();
    void stop();
    bool isRunning() const;
    QString error() const { return m_error; }

    bool registerUser(const QString& user, const QString& host, const QString& password);

    quint16 port() const { return m_port; }
    QString caFile() const;
    // The test CA and the "localhost" certificate, made on first use (also for other
    // test servers).
    bool makeCertificates();
    QString hostKeyFile() const { return path(QStringLiteral("host.key")); }
    QString hostCertFile() const { return path(QStringLiteral("host.crt")); }
    QString logText() const;

private:
    bool run(const QString& program, const QStringList& args);
    void writeConfig();
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
};
