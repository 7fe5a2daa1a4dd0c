#pragma once

#include <QObject>
#include <QTimer>

// A repeating timer with an optional number of ticks; its delay runs on TimerClock.
// Starting it again restarts the count.
class RepeatTimer : public QObject
{
    Q_OBJECT
public:
    explicit RepeatTimer(QObject* parent = nullptr);

    // repeats 0: no limit; 1 acts once.
    void start(int delayMs, int repeats = 0);
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    int currentCount() const { return m_count; }
    int repeatCount() const { return m_repeats; }
    int delay() const { return m_delayMs; }

Q_SIGNALS:
    // Each tick, counted from 1.
    void tick(int count);
    // After the last counted tick.
    void complete();

private:
    QTimer m_timer;
    int m_delayMs = 0;
    int m_repeats = 0;
    int m_count = 0;
};
