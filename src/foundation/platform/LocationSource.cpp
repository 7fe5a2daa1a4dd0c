/*
 * Wraps a Qt position source, forwards its positions and turns an access error into a change of
 * permission. create picks the source from the settings, and the constructor takes it over and
 * connects it. Without a source the object can still be used: the calls on the sensor do nothing.
 */
#include "foundation/platform/LocationSource.h"

#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>

LocationSource::LocationSource(QGeoPositionInfoSource* source, QObject* parent)
    : QObject(parent), m_source(source)
{
    if (!m_source)
        return;
    // The source becomes a child, so it is deleted together with this object.
    m_source->setParent(this);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &LocationSource::positionUpdated);
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) {
                // Only a refusal is learned from the sensor; the permission goes back to true only
                // through a call of setAllowed from outside.
                if (error == QGeoPositionInfoSource::AccessError)
                    setAllowed(false);
                else if (error == QGeoPositionInfoSource::ClosedError)
                    qCInfo(lcTrace) << "location sensor closed";
            });
}

LocationSource* LocationSource::create(QObject* parent)
{
    Settings& settings = Settings::instance();
    const QString plugin = settings.value(QStringLiteral("location/plugin"));
    QGeoPositionInfoSource* source = nullptr;
    // "location/nmea_source" counts only when a plugin is named; the default source is created
    // without it.
    if (plugin.isEmpty()) {
        source = QGeoPositionInfoSource::createDefaultSource(nullptr);
    } else {
        QVariantMap parameters;
        const QString nmea = settings.value(QStringLiteral("location/nmea_source"));
        if (!nmea.isEmpty())
            parameters.insert(QStringLiteral("nmea.source"), nmea);
        source = QGeoPositionInfoSource::createSource(plugin, parameters, nullptr);
    }
    if (!source)
        qCInfo(lcTrace).noquote() << "location: no source from" << (plugin.isEmpty() ? QStringLiteral("the platform") : plugin)
                                  << "; available:" << QGeoPositionInfoSource::availableSources().join(QStringLiteral(", "));
    // NMEA gives a dilution of precision; its range error (metres) turns it into accuracy.
    if (auto* nmeaSource = qobject_cast<QNmeaPositionInfoSource*>(source)) {
        // A text that is not a number, or a value of 0 or less, leaves the source's own range
        // error in place.
        bool ok = false;
        const double uere = settings.value(QStringLiteral("location/nmea_uere"), QStringLiteral("5")).toDouble(&ok);
        if (ok && uere > 0)
            nmeaSource->setUserEquivalentRangeError(uere);
    }
    return new LocationSource(source, parent);
}

void LocationSource::setAllowed(bool allowed)
{
    // Repeated access errors thus emit statusChanged once.
    if (allowed == m_allowed)
        return;
    m_allowed = allowed;
    Q_EMIT statusChanged(allowed);
}

void LocationSource::setUpdateInterval(int ms)
{
    if (m_source)
        m_source->setUpdateInterval(ms);
}

int LocationSource::updateInterval() const
{
    return m_source ? m_source->updateInterval() : 0;
}

void LocationSource::startUpdates()
{
    if (m_source)
        m_source->startUpdates();
}

void LocationSource::stopUpdates()
{
    if (m_source)
        m_source->stopUpdates();
}
