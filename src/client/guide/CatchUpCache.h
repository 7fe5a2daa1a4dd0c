#pragma once

#include "foundation/model/TVod.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The catch-up days of the channels visited, kept for a bounded number of channels: the
// least recently used channel goes first when a new one would pass the bound. Days are held
// until the local day changes or MAX_AGE_MS passes (by the timer clock), then asked again.
class CatchUpCache
{
public:
    static constexpr int DEFAULT_CAPACITY = 8;
    static constexpr qint64 MAX_AGE_MS = 30 * 60 * 1000;

    explicit CatchUpCache(int capacity = DEFAULT_CAPACITY) : m_capacity(qMax(1, capacity)) {}

    // The days held for the channel, now the most recently used; none when not held or no
    // longer current (then they are dropped).
    std::optional<RecordList<TVod>> find(const QString& channelId);
    // Whether the channel's days are held and current, without touching the order.
    bool isCurrent(const QString& channelId) const;
    // Holds the days for the channel (an empty list is not held: it is asked again).
    void put(const QString& channelId, const RecordList<TVod>& days);
    void remove(const QString& channelId);

    int size() const { return int(m_entries.size()); }
    int capacity() const { return m_capacity; }
    void setCapacity(int capacity);
    // The channels held, least recently used first.
    QStringList channels() const;
    // The programme entries held over all channels.
    qsizetype entryCount() const;

private:
    void trim();

    struct Entry
    {
        QString channelId;
        RecordList<TVod> days;
        QDateTime taken;
    };
    static bool current(const Entry& e);

    QList<Entry> m_entries; // least recently used first
    int m_capacity;
};
