#pragma once

#include <QDateTime>
#include <functional>

// The clock of the system's fixed timers. Tests run the timers faster (a speed-up divides
// every fixed delay) and may set the wall clock the timers' marks are read from.
class TimerClock
{
public:
    // The local time; the source set by a test when there is one.
    static QDateTime now();
    static qint64 nowMs() { return now().toMSecsSinceEpoch(); }
    static void setNowSource(std::function<QDateTime()> source);

    // A fixed delay as the timers wait it: ms / speed-up, at least 1 ms.
    static int delay(int ms);
    static void setSpeedUp(double factor);
    static double speedUp();
};
