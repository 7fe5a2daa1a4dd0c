/*
 * Keeps JSON entries in files behind a cache in memory, and raw byte entries in files beside them
 * with no cache. JSON writes run on the calling thread; raw writes run on one worker thread, which
 * flush joins. Raw reads, a new raw write, reload, a change of folder and the destructor flush
 * first. The members have no lock, so one thread has to own the store.
 */
#include "foundation/platform/KeyValueStore.h"

#include "foundation/util/FileUtil.h"
#include "foundation/util/Trace.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "foundation/util/PrivateFiles.h"

namespace {
const QString kValue = QStringLiteral("value");
// Entries are small settings and one menu answer; anything larger is damage.
constexpr qint64 kMaxEntryBytes = 64 * 1024 * 1024;
} // namespace

KeyValueStore* KeyValueStore::getInstance()
{
    static KeyValueStore store(QString{});
    // The folder is asked for on each call, so a changed storage directory takes effect at the
    // next getInstance.
    store.follow(FileUtil::applicationStorageDirectory() + QStringLiteral("/store"));
    return &store;
}

KeyValueStore::KeyValueStore(QString directory) : m_dir(std::move(directory)) {}

KeyValueStore::~KeyValueStore()
{
    // Destroying a std::thread that is still joinable ends the program, so the writer is joined
    // first.
    flush();
}

void KeyValueStore::follow(const QString& directory)
{
    if (directory == m_dir)
        return;
    flush();
    m_dir = directory;
    // The cached values belong to the old folder's files and would hide those of the new one.
    m_cache.clear();
    m_unsaved.clear();
}

void KeyValueStore::reload()
{
    flush();
    m_cache.clear();
    m_unsaved.clear();
}

void KeyValueStore::flush() const
{
    if (m_writer.joinable())
        m_writer.join();
}

bool KeyValueStore::isValidKey(const QString& key)
{
    // A key becomes a file name, so no path separator is admitted and a leading dot is refused:
    // "a.b" passes, while "../a", ".a" and the empty key do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return key.size() <= 128 && plain.match(key).hasMatch();
}

QString KeyValueStore::fileOf(const QString& key) const
{
    return m_dir + QLatin1Char('/') + key + QStringLiteral(".json");
}

QString KeyValueStore::rawFileOf(const QString& key) const
{
    return m_dir + QLatin1Char('/') + key + QStringLiteral(".raw");
}

std::optional<QJsonValue> KeyValueStore::get(const QString& key) const
{
    if (!isValidKey(key))
        return std::nullopt;
    // The cache also holds entries found absent or unreadable, as none, so a missing file is not
    // looked up again until the key is set or the cache is cleared.
    if (auto it = m_cache.constFind(key); it != m_cache.constEnd())
        return *it;
    std::optional<QJsonValue> result;
    QFile file(fileOf(key));
    if (file.exists()) {
        if (file.size() > kMaxEntryBytes) {
            qCWarning(lcTrace).noquote() << "key-value store: entry" << key << "is too large, using its default";
        } else if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcTrace).noquote() << "key-value store: cannot read" << key << ":" << file.errorString();
        } else {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
            if (error.error != QJsonParseError::NoError || !doc.isObject() ||
                !doc.object().contains(kValue)) {
                qCWarning(lcTrace).noquote() << "key-value store: entry" << key
                                             << "is damaged, using its default:" << error.errorString();
            } else {
                result = doc.object().value(kValue);
            }
        }
    }
    m_cache.insert(key, result);
    return result;
}

bool KeyValueStore::set(const QString& key, const std::optional<QJsonValue>& value, bool durable)
{
    if (!isValidKey(key)) {
        qCWarning(lcTrace).noquote() << "key-value store: refused key" << key;
        return false;
    }
    // The value its file already holds is not written again (a player's position is set
    // every second, the same while a live channel plays).
    if (const auto it = m_cache.constFind(key);
        !durable && value && it != m_cache.constEnd() && *it == value && !m_unsaved.contains(key))
        return true;
    // The cache takes the value before the file does, so get returns it even when the write fails.
    // m_unsaved then marks the key, and setting the same value again retries the write instead of
    // stopping at the check above.
    m_cache.insert(key, value);
    const QString path = fileOf(key);
    if (!value) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            qCWarning(lcTrace).noquote() << "key-value store: cannot remove" << key;
            return false;
        }
        if (durable)
            PrivateFiles::syncFolder(m_dir);
        return true;
    }
    // A JSON document holds an object or an array at its top, so the value is wrapped: 7 is stored
    // as {"value":7}, and get takes it out again.
    const QByteArray data = QJsonDocument(QJsonObject{{kValue, *value}}).toJson(QJsonDocument::Compact);
    QString error;
    if (!PrivateFiles::write(path, data, durable, &error)) {
        qCWarning(lcTrace).noquote() << "key-value store: cannot write" << key << ":" << error;
        m_unsaved.insert(key);
        return false;
    }
    m_unsaved.remove(key);
    return true;
}

void KeyValueStore::setBytes(const QString& key, const std::optional<QByteArray>& bytes)
{
    if (!isValidKey(key)) {
        qCWarning(lcTrace).noquote() << "key-value store: refused key" << key;
        return;
    }
    // Assigning to a joinable std::thread ends the program, so the previous write is joined first;
    // this also keeps the writes in order.
    flush();
    const QString path = rawFileOf(key);
    if (!bytes) {
        if (QFile::exists(path) && !QFile::remove(path))
            qCWarning(lcTrace).noquote() << "key-value store: cannot remove" << key;
        return;
    }
    if (!PrivateFiles::makeFolder(m_dir)) {
        qCWarning(lcTrace).noquote() << "key-value store: cannot create folder" << m_dir;
        return;
    }
    // Writing and syncing a large text costs more than decoding it: the caller goes on.
    m_writer = std::thread([path, key, data = *bytes] {
        // The thread has its own copies of path, key and data and touches no member, so the store
        // needs no lock. A failure here reaches only the trace.
        QString error;
        if (!PrivateFiles::write(path, data, true, &error))
            qCWarning(lcTrace).noquote() << "key-value store: cannot write" << key << ":" << error;
    });
}

std::optional<QByteArray> KeyValueStore::bytes(const QString& key) const
{
    if (!isValidKey(key))
        return std::nullopt;
    flush();
    QFile file(rawFileOf(key));
    if (!file.exists())
        return std::nullopt;
    if (file.size() > kMaxEntryBytes) {
        qCWarning(lcTrace).noquote() << "key-value store: entry" << key << "is too large, using its default";
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTrace).noquote() << "key-value store: cannot read" << key << ":" << file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}
