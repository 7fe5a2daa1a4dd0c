#include "foundation/platform/KeychainEncryptedStore.h"

#include "foundation/util/Trace.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("com.quorvane.kavro");

// Runs a keychain job to its end on a local loop; keychain jobs are asynchronous.
QKeychain::Error run(QKeychain::Job* job, QString* errorText)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (errorText)
        *errorText = job->errorString();
    return job->error();
}

bool isUnavailable(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError || error == QKeychain::AccessDenied ||
           error == QKeychain::AccessDeniedByUser;
}

} // namespace

void KeychainEncryptedStore::noteUnavailable(const QString& reason)
{
    if (m_noted)
        return;
    m_noted = true;
    qCWarning(lcTrace).noquote() << "encrypted store unavailable (" + reason +
                                        "): passwords are not kept on this device";
}

std::optional<QString> KeychainEncryptedStore::read(const QString& key)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    QString text;
    const QKeychain::Error error = run(&job, &text);
    if (error == QKeychain::NoError)
        return job.textData();
    if (isUnavailable(error))
        noteUnavailable(text);
    return std::nullopt;
}

bool KeychainEncryptedStore::write(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(secret);
    QString text;
    const QKeychain::Error error = run(&job, &text);
    if (error == QKeychain::NoError)
        return true;
    if (isUnavailable(error))
        noteUnavailable(text);
    else
        qCWarning(lcTrace).noquote() << "encrypted store: cannot write" << key << ":" << text;
    return false;
}

bool KeychainEncryptedStore::remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    QString text;
    const QKeychain::Error error = run(&job, &text);
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        return true;
    if (isUnavailable(error))
        noteUnavailable(text);
    return false;
}
