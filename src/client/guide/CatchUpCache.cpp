#include "client/guide/CatchUpCache.h"

std::optional<RecordList<TVod>> CatchUpCache::find(const QString& channelId)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first == channelId) {
            m_entries.move(i, m_entries.size() - 1);
            return m_entries.constLast().second;
        }
    }
    return std::nullopt;
}

void CatchUpCache::put(const QString& channelId, const RecordList<TVod>& days)
{
    remove(channelId);
    if (days.isEmpty())
        return;
    m_entries.append({channelId, days});
    trim();
}

void CatchUpCache::remove(const QString& channelId)
{
    m_entries.removeIf([&](const auto& e) { return e.first == channelId; });
}

void CatchUpCache::setCapacity(int capacity)
{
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
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

qsizetype CatchUpCache::entryCount() const
{
    qsizetype n = 0;
    for (const auto& e : m_entries)
        for (const TVodPtr& day : e.second)
            n += day ? day->scheduleList.size() : 0;
    return n;
}
