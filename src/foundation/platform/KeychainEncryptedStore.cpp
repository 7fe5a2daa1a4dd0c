/*
 * Reads block on a local event loop until the keychain answers; writes and removals only start a
 * job and return, and a handler on the job traces a failure. Both paths sort errors with
 * isUnavailable and share one flag, so the warning about an unavailable keychain appears once per
 * store object.
 */
#include "foundation/platform/KeychainEncryptedStore.h"

#include "foundation/util/Trace.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("com.quorvane.kavro");

// Runs a keychain job to its end on a local loop; keychain jobs are asynchronous.
QKeychain::Error run(QKeychain::Job* job, QString* errorText)
{
    // The job lives on the caller's stack, and its error and text are read after it finishes, so
    // it must not delete itself.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job->start();
    // Clicks and keys wait until the job ends, but timers and other events still run inside this
    // call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (errorText)
        *errorText = job->errorString();
    return job->error();
}

bool isUnavailable(QKeychain::Error error)
{
    // EntryNotFound is not listed: a secret that was never stored is a normal result, and read
    // returns none without a trace.
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError || error == QKeychain::AccessDenied ||
           error == QKeychain::AccessDeniedByUser;
}

} // namespace

KeychainEncryptedStore::KeychainEncryptedStore() = default;

namespace {
void note(bool& noted, const QString& reason)
{
    if (noted)
        return;
    noted = true;
    qCWarning(lcTrace).noquote() << "encrypted store unavailable (" + reason +
                                        "): passwords are not kept on this device";
}
} // namespace

void KeychainEncryptedStore::noteUnavailable(const QString& reason)
{
    note(*m_noted, reason);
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

void KeychainEncryptedStore::startInBackground(QKeychain::Job* job, const QString& key, bool removal)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // The handler holds the flag itself and not the store, so it can run after the store is
    // destroyed.
    std::shared_ptr<bool> noted = m_noted;
    QObject::connect(job, &QKeychain::Job::finished, job, [noted, key, removal](QKeychain::Job* j) {
        const QKeychain::Error error = j->error();
        if (error == QKeychain::NoError || (removal && error == QKeychain::EntryNotFound))
            return;
        if (isUnavailable(error))
            note(*noted, j->errorString());
        else
            qCWarning(lcTrace).noquote() << "encrypted store: cannot" << (removal ? "remove" : "write")
                                         << key << ":" << j->errorString();
    });
    job->start();
}

bool KeychainEncryptedStore::write(const QString& key, const QString& secret)
{
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(secret);
    startInBackground(job, key, false);
    // True means the job was started; a later failure shows only in the trace.
    return true;
}

bool KeychainEncryptedStore::remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    startInBackground(job, key, true);
    return true;
}
