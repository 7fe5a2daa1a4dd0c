/*
 * Runs the position sensor at two rates and publishes what it reports. startGeoTag restores the
 * stored coordinates, then enters fast mode if there is a sensor and access to it. Fast mode ends
 * on a good position, on the second valid one or on a timer, and normal mode takes over. A refusal
 * of access stops the updates, and a new grant begins fast mode again.
 */
#include "foundation/services/GeolocationServices.h"

#include "foundation/user/UserActivity.h"
#include "foundation/platform/LocationSource.h"
#include "foundation/util/Trace.h"

#include <cmath>

GeolocationServices* GeolocationServices::getInstance()
{
    static GeolocationServices* instance = new GeolocationServices(LocationSource::create());
    return instance;
}

GeolocationServices::GeolocationServices(LocationSource* source, QObject* parent)
    : QObject(parent), m_source(source)
{
    // Without a source no signal is connected, and startGeoTag ends in NoSensor.
    if (!m_source)
        return;
    m_source->setParent(this);
    connect(m_source, &LocationSource::statusChanged, this, &GeolocationServices::onStatus);
}

void GeolocationServices::setIntervals(int normalMs, int fastMs, int fastTimeoutMs)
{
    // Read only when a mode starts; a sensor or timer already running keeps its old interval.
    m_normalMs = normalMs;
    m_fastMs = fastMs;
    m_fastTimeoutMs = fastTimeoutMs;
}

bool GeolocationServices::isMuted() const
{
    return !m_source || !m_source->hasSensor() || !m_source->isAllowed();
}

void GeolocationServices::startGeoTag()
{
    UserActivity* state = UserActivity::getInstance();
    latitude = state->getLastLatitude();
    longitude = state->getLastLongitude();
    qCInfo(lcTrace) << "location restored:" << latitude << longitude;
    if (!m_source || !m_source->hasSensor()) {
        qCInfo(lcTrace) << "location: no sensor on this device";
        m_mode = Mode::NoSensor;
        return;
    }
    if (m_source->isAllowed()) {
        startFast();
    } else {
        qCInfo(lcTrace) << "location: access refused";
        m_mode = Mode::Refused;
    }
}

void GeolocationServices::listen()
{
    // Both modes call this; a second connection would deliver and count each position twice.
    if (m_listening)
        return;
    m_listening = true;
    connect(m_source, &LocationSource::positionUpdated, this, &GeolocationServices::onPosition);
}

void GeolocationServices::startFast()
{
    // Counting restarts, so the first position after a new grant must again be good on its own to
    // end fast mode.
    m_count = 0;
    m_mode = Mode::Fast;
    listen();
    m_source->setUpdateInterval(m_fastMs);
    m_source->startUpdates();
    qCInfo(lcTrace) << "location: fast mode, every" << m_fastMs << "ms";
    // A running timer keeps its deadline: with 45000 ms, access refused and granted again after
    // 30000 ms leaves at most 15000 ms.
    if (!m_fastTimer) {
        m_fastTimer = new QTimer(this);
        m_fastTimer->setSingleShot(true);
        connect(m_fastTimer, &QTimer::timeout, this, &GeolocationServices::onFastTimeout);
        m_fastTimer->start(m_fastTimeoutMs);
    }
}

void GeolocationServices::startNormal()
{
    m_mode = Mode::Normal;
    listen();
    m_source->setUpdateInterval(m_normalMs);
    m_source->startUpdates();
    qCInfo(lcTrace) << "location: normal mode, every" << m_normalMs << "ms";
}

void GeolocationServices::dropFastTimer()
{
    if (!m_fastTimer)
        return;
    // Also reached from the timer's own timeout, so deletion waits for the event loop. The null
    // pointer lets the next startFast create a new timer.
    m_fastTimer->stop();
    m_fastTimer->deleteLater();
    m_fastTimer = nullptr;
}

void GeolocationServices::onPosition(QGeoPositionInfo info)
{
    // By value: restarting the sensor below may reset what a reference would point at.
    if (!info.coordinate().isValid())
        return;
    ++m_count;
    m_last = info;
    const double accuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    const bool good = info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy) &&
                      !std::isnan(accuracy) && accuracy <= GOOD_ACCURACY;
    latitude = info.coordinate().latitude();
    longitude = info.coordinate().longitude();
    qCInfo(lcTrace) << "location update" << m_count << latitude << longitude << "accuracy"
                    << accuracy;
    UserActivity::getInstance()->saveLastLatitude(latitude);
    UserActivity::getInstance()->saveLastLongitude(longitude);
    // A first position with accuracy 500 stays in fast mode, one with 200 ends it at once; the
    // second ends it whatever its accuracy. Later positions pass here too and just reapply the
    // normal interval.
    if (good || m_count > 1) {
        if (m_mode == Mode::Fast)
            qCInfo(lcTrace) << "location: best position" << latitude << longitude;
        dropFastTimer();
        startNormal();
    }
}

void GeolocationServices::onStatus(bool allowed)
{
    if (!allowed) {
        qCInfo(lcTrace) << "location: access refused, updates stop";
        // The fast timer is left to run out; onFastTimeout sees this mode and starts nothing.
        m_mode = Mode::Refused;
        if (m_listening) {
            disconnect(m_source, &LocationSource::positionUpdated, this,
                       &GeolocationServices::onPosition);
            m_listening = false;
        }
        m_source->stopUpdates();
        return;
    }
    qCInfo(lcTrace) << "location: access allowed";
    startFast();
}

void GeolocationServices::onFastTimeout()
{
    dropFastTimer();
    // Refused in the meantime: normal mode would start the updates again.
    if (m_mode == Mode::Refused)
        return;
    if (m_count > 0)
        qCInfo(lcTrace) << "location: fast mode timed out, best position"
                        << m_last.coordinate().latitude() << m_last.coordinate().longitude();
    else
        qCInfo(lcTrace) << "location: fast mode timed out before any position";
    startNormal();
}
