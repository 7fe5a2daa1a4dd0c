#pragma once

#include "foundation/model/TVod.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The catch-up days of the channels visited, kept for a bounded number of channels: the
// least recently used channel goes first when a new one would pass the bound.
class CatchUpCache
{
public:
    static constexpr int DEFAULT_CAPACITY = 8;

    explicit CatchUpCache(int capacity = DEFAULT_CAPACITY) : m_capacity(qMax(1, capacity)) {}

    // The days held for the channel, now the most recently used; none when not held.
    std::optional<RecordList<TVod>> find(const QString& channelId);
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

    QList<QPair<QString, RecordList<TVod>>> m_entries; // least recently used first
    int m_capacity;
};
