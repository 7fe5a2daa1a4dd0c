#include "foundation/timing/TimerClock.h"

#include <QtGlobal>
#include <cmath>

namespace {
std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> s;
    return s;
}
double s_speedUp = 1;
} // namespace

QDateTime TimerClock::now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

void TimerClock::setNowSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}

int TimerClock::delay(int ms)
{
    if (ms <= 0)
        return 0;
    return qMax(1, int(std::lround(ms / s_speedUp)));
}

void TimerClock::setSpeedUp(double factor)
{
    s_speedUp = factor > 0 ? factor : 1;
}

double TimerClock::speedUp()
{
    return s_speedUp;
}
