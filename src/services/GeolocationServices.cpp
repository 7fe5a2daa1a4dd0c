/*
 * Creates the shared position holder on the first call and keeps returning it.
 */
#include "services/GeolocationServices.h"

GeolocationServices* GeolocationServices::getInstance()
{
    static GeolocationServices* instance = new GeolocationServices;
    return instance;
}
