#pragma once

#include <QGeoPositionInfo>
#include <QObject>

class QGeoPositionInfoSource;

// The device's location sensor and the user's permission for it. On a desktop the sensor
// is QtPositioning's default source, or the plugin named by "location/plugin" with the
// NMEA log or device in "location/nmea_source".
class LocationSource : public QObject
{
    Q_OBJECT
public:
    // Uses source (taken over; none means no sensor).
    explicit LocationSource(QGeoPositionInfoSource* source, QObject* parent = nullptr);
    // The platform's sensor as the settings choose it.
    static LocationSource* create(QObject* parent = nullptr);

    bool hasSensor() const { return m_source != nullptr; }
    // False once the user refused access.
    bool isAllowed() const { return m_allowed; }
    // The platform's permission layer (and tests) report the user's choice here.
    void setAllowed(bool allowed);

    void setUpdateInterval(int ms);
    int updateInterval() const;
    void startUpdates();
    void stopUpdates();

Q_SIGNALS:
    void positionUpdated(const QGeoPositionInfo& info);
    void statusChanged(bool allowed);

private:
    QGeoPositionInfoSource* m_source = nullptr;
    bool m_allowed = true;
};
