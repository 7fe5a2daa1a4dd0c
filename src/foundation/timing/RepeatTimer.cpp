/*
 * Counts the timeouts of a QTimer and reports them as ticks, stopping itself when a limit is set.
 */
#include "foundation/timing/RepeatTimer.h"

#include "foundation/timing/TimerClock.h"

RepeatTimer::RepeatTimer(QObject* parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        ++m_count;
        const bool last = m_repeats > 0 && m_count >= m_repeats;
        // Stopped before the signals, so a slot that calls start on the last tick is not
        // cancelled.
        if (last)
            m_timer.stop();
        Q_EMIT tick(m_count);
        if (last)
            Q_EMIT complete();
    });
}

void RepeatTimer::start(int delayMs, int repeats)
{
    m_delayMs = delayMs;
    m_repeats = repeats;
    m_count = 0;
    m_timer.start(TimerClock::delay(delayMs));
}

void RepeatTimer::stop()
{
    m_timer.stop();
}
