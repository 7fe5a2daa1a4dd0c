#pragma once

#include "foundation/event/EventDispatcher.h"

#include <QGeoPositionInfo>
#include <QObject>
#include <QTimer>
#include <memory>

class LocationSource;

// Follows the device's position for the whole run: frequent updates until one good
// position, rare ones after it; every position is stored so the next run starts from it.
class GeolocationServices : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr int NORMAL_INTERVAL_MS = 600000;
    static constexpr int FAST_INTERVAL_MS = 10000;
    static constexpr int FAST_TIMEOUT_MS = 45000;
    static constexpr double GOOD_ACCURACY = 200;

    enum class Mode
    {
        NotStarted,
        NoSensor,
        Refused,
        Fast,
        Normal
    };

    static GeolocationServices* getInstance();
    // A service on its own sensor (taken over; none means no sensor).
    explicit GeolocationServices(LocationSource* source, QObject* parent = nullptr);

    void startGeoTag();
    // True while the user has not allowed location access.
    bool isMuted() const;

    double latitude = 0;
    double longitude = 0;

    Mode mode() const { return m_mode; }
    int updateCount() const { return m_count; }
    bool fastTimerRunning() const { return m_fastTimer != nullptr; }
    LocationSource* source() const { return m_source; }
    // The three intervals above, shortened by tests.
    void setIntervals(int normalMs, int fastMs, int fastTimeoutMs);

private:
    void startFast();
    void startNormal();
    void listen();
    void onPosition(QGeoPositionInfo info);
    void onStatus(bool allowed);
    void onFastTimeout();
    void dropFastTimer();

    LocationSource* m_source = nullptr;
    Mode m_mode = Mode::NotStarted;
    int m_count = 0;
    bool m_listening = false;
    QGeoPositionInfo m_last;
    QTimer* m_fastTimer = nullptr;
    int m_normalMs = NORMAL_INTERVAL_MS;
    int m_fastMs = FAST_INTERVAL_MS;
    int m_fastTimeoutMs = FAST_TIMEOUT_MS;
};
