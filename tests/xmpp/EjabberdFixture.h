#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private ejabberd for the tests: its own configuration, spool, log and certificate in a
// temporary folder, on free loopback ports, run as the current user without Erlang
// distribution (no node name, no port mapper). One host, "localhost", STARTTLS required
// with a certificate for "localhost" signed by a test authority. Accounts are registered
// through its HTTP command interface, open to loopback only.
class EjabberdFixture
{
public:
    EjabberdFixture();
    ~EjabberdFixture();

    // Why it cannot run here (ejabberd or Erlang missing), or empty.
    static QString missing();

    bool start();
    void stop();
    bool isRunning() const;
    QString error() const { return m_error; }
    // While running.
    bool registerUser(const QString& user, const QString& host, const QString& password);

    quint16 port() const { return m_port; }
    QString caFile() const;
    QString logText() const;

private:
    bool startOnce();
    bool writeConfig();
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    quint16 m_port = 0;
    quint16 m_httpPort = 0;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
};
