#pragma once

#include "event/EventDispatcher.h"

#include <QObject>

// The device's position, 0 until known. (Foundation form; the location issue fills it in.)
class GeolocationServices : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static GeolocationServices* getInstance();

    double latitude = 0;
    double longitude = 0;

private:
    GeolocationServices() = default;
};
