#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Test servers' TLS: a test authority and a host certificate signed by it, made with
// openssl in dir for each run: ca.crt, ca.key, host.key, host.crt (valid two days).
namespace testcerts {

// Runs a tool to its end; its output is the error when it fails.
inline bool runTool(const QString& program, const QStringList& args, QString* error)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QLatin1String(": ") +
                 QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

// subjectAltName as openssl writes it, e.g. "DNS:localhost,IP:127.0.0.1". Made once per dir.
inline bool make(const QString& dir, const QString& subjectAltName, QString* error)
{
    const QDir d(dir);
    if (QFile::exists(d.filePath(QStringLiteral("host.crt"))))
        return true;
    const QString ssl = QStringLiteral("openssl");
    QFile ext(d.filePath(QStringLiteral("ext.cnf")));
    if (!ext.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write ") + ext.fileName();
        return false;
    }
    ext.write("subjectAltName=" + subjectAltName.toUtf8() + "\n");
    ext.close();
    auto at = [&d](const char* name) { return d.filePath(QLatin1String(name)); };
    return runTool(ssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                         at("ca.key"), QStringLiteral("-out"), at("ca.crt"), QStringLiteral("-days"),
                         QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Test CA")},
                   error) &&
           runTool(ssl, {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                         QStringLiteral("-nodes"), QStringLiteral("-keyout"), at("host.key"),
                         QStringLiteral("-out"), at("host.csr"), QStringLiteral("-subj"),
                         QStringLiteral("/CN=localhost")},
                   error) &&
           runTool(ssl, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                         at("host.csr"), QStringLiteral("-CA"), at("ca.crt"), QStringLiteral("-CAkey"),
                         at("ca.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                         at("host.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                         QStringLiteral("-extfile"), ext.fileName()},
                   error);
}

} // namespace testcerts
