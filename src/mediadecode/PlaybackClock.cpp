/*
 * Media time is an anchor plus the wall time since it was set, so each new anchor also restarts
 * the timer.
 */
#include "mediadecode/PlaybackClock.h"

#include <cstdlib>

void PlaybackClock::reset(qint64 mediaMs)
{
    m_anchorMedia = mediaMs;
    m_wall.start();
}

void PlaybackClock::setRunning(bool running)
{
    if (running == m_running)
        return;
    // Read before m_running changes, since now() uses the old flag.
    m_anchorMedia = now();
    m_running = running;
    m_wall.start();
}

void PlaybackClock::syncToAudio(qint64 audioMediaMs)
{
    if (std::abs(now() - audioMediaMs) > MaxDriftMs) {
        m_anchorMedia = audioMediaMs;
        m_wall.start();
    }
}

qint64 PlaybackClock::now() const
{
    if (!m_running || !m_wall.isValid())
        return m_anchorMedia;
    return m_anchorMedia + m_wall.elapsed();
}
