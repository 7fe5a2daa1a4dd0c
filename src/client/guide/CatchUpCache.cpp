/*
 * Keeps the days per channel in one list whose order is the order of use: a hit in find or a new
 * put places the channel at the back, and trim drops from the front. Age is checked when a channel
 * is looked up, not by a timer, so an expired entry stays, and counts towards the size, until find
 * meets it or it is replaced, removed or trimmed.
 */
#include "client/guide/CatchUpCache.h"

#include "foundation/timing/TimerClock.h"

bool CatchUpCache::current(const Entry& e)
{
    const QDateTime now = TimerClock::now();
    // Yesterday's strip is not today's: a new day, or a clock set back, asks again.
    return now.date() == e.taken.date() && e.taken <= now && e.taken.msecsTo(now) < MAX_AGE_MS;
}

std::optional<RecordList<TVod>> CatchUpCache::find(const QString& channelId)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).channelId != channelId)
            continue;
        if (!current(m_entries.at(i))) {
            m_entries.removeAt(i);
            return std::nullopt;
        }
        m_entries.move(i, m_entries.size() - 1);
        return m_entries.constLast().days;
    }
    return std::nullopt;
}

bool CatchUpCache::isCurrent(const QString& channelId) const
{
    for (const Entry& e : m_entries)
        if (e.channelId == channelId)
            return current(e);
    return false;
}

void CatchUpCache::put(const QString& channelId, const RecordList<TVod>& days)
{
    // Removed first, so a channel never has two entries and an empty list also clears the days
    // held before.
    remove(channelId);
    if (days.isEmpty())
        return;
    m_entries.append({channelId, days, TimerClock::now()});
    trim();
}

void CatchUpCache::remove(const QString& channelId)
{
    m_entries.removeIf([&](const Entry& e) { return e.channelId == channelId; });
}

void CatchUpCache::setCapacity(int capacity)
{
    // At least 1, so trim cannot drop the entry that put has just appended.
    m_capacity = qMax(1, capacity);
    trim();
}

void CatchUpCache::trim()
{
    while (m_entries.size() > m_capacity)
        m_entries.removeFirst();
}

QStringList CatchUpCache::channels() const
{
    QStringList out;
    for (const Entry& e : m_entries)
        out << e.channelId;
    return out;
}

qsizetype CatchUpCache::entryCount() const
{
    qsizetype n = 0;
    for (const Entry& e : m_entries)
        for (const TVodPtr& day : e.days)
            n += day ? day->scheduleList.size() : 0;
    return n;
}
