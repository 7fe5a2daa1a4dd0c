#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QSet>
#include <QString>

#include <optional>
#include <thread>

// A key-value store of JSON values that survives restarts. Every entry is its own file in
// the store's folder, replaced atomically on each write, so a crash during a write leaves
// the previous value and a damaged entry costs only itself.
class KeyValueStore
{
public:
    // The shared store in "<application storage>/store" ("storage/data_dir" moves it).
    static KeyValueStore* getInstance();

    explicit KeyValueStore(QString directory);
    ~KeyValueStore();

    QString directory() const { return m_dir; }

    // The stored value; none when absent or unreadable.
    std::optional<QJsonValue> get(const QString& key) const;
    // Stores the value at once (the value the entry holds already is not written again);
    // none removes the entry. False when it could not be written.
    // `durable`: on disk (file and folder flushed) before it returns, for state the user
    // would lose with it.
    bool set(const QString& key, const std::optional<QJsonValue>& value, bool durable = false);
    bool contains(const QString& key) const { return get(key).has_value(); }

    // Entries of raw bytes, apart from the JSON ones ("<key>.raw"), for large texts stored
    // as received. A write goes to a thread of its own, in order, and is flushed to disk; a
    // read waits for the writes in progress. None removes the entry.
    void setBytes(const QString& key, const std::optional<QByteArray>& bytes);
    std::optional<QByteArray> bytes(const QString& key) const;
    // Waits for the raw writes in progress.
    void flush() const;

    // Forgets what was read, as after a restart.
    void reload();

    // Keys are plain names: letters, digits, '-', '_' and '.', not starting with '.'.
    static bool isValidKey(const QString& key);

private:
    QString fileOf(const QString& key) const;
    QString rawFileOf(const QString& key) const;
    void follow(const QString& directory);

    QString m_dir;
    mutable QHash<QString, std::optional<QJsonValue>> m_cache;
    QSet<QString> m_unsaved;      // set, but its file was not written
    mutable std::thread m_writer; // the raw write in progress
};
