/*
 * Counts payload bytes in one ring of 100 ms slots per track. Adding first clears the slots
 * skipped since the last write; reading leaves the ring alone and sums the last ten slots.
 */
#include "mediadecode/StreamStatistics.h"

StreamStatistics::StreamStatistics()
{
    m_clock.start();
}

qint64 StreamStatistics::slotNow() const
{
    return m_clock.elapsed() / 100;
}

void StreamStatistics::roll(Window& w, qint64 slot)
{
    // From slot 8 to 11, indexes 9, 0 and 1 are cleared.
    if (w.lastSlot < 0 || slot - w.lastSlot >= Slots) {
        w.bytes.fill(0);
    } else {
        for (qint64 s = w.lastSlot + 1; s <= slot; ++s)
            w.bytes[size_t(s % Slots)] = 0;
    }
    w.lastSlot = slot;
}

qint64 StreamStatistics::sum(const Window& w, qint64 slot)
{
    if (w.lastSlot < 0 || slot - w.lastSlot >= Slots)
        return 0;
    // At slot 12 with the last write in 8, slots 3 to 8 count. Early on the range starts below
    // zero, where the remainder would give no valid index.
    qint64 total = 0;
    // Slots older than a second are stale even when no byte came since.
    for (qint64 s = slot - Slots + 1; s <= w.lastSlot; ++s)
        if (s >= 0)
            total += w.bytes[size_t(s % Slots)];
    return total;
}

void StreamStatistics::addVideo(qint64 bytes)
{
    const qint64 slot = slotNow();
    roll(m_video, slot);
    m_video.bytes[size_t(slot % Slots)] += bytes;
    m_videoTotal += bytes;
}

void StreamStatistics::addAudio(qint64 bytes)
{
    const qint64 slot = slotNow();
    roll(m_audio, slot);
    m_audio.bytes[size_t(slot % Slots)] += bytes;
    m_audioTotal += bytes;
}

qint64 StreamStatistics::videoBytesPerSecond() const
{
    return sum(m_video, slotNow());
}

qint64 StreamStatistics::audioBytesPerSecond() const
{
    return sum(m_audio, slotNow());
}
