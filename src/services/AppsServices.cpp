/*
 * Creates the shared instance on first use; no destructor runs at exit.
 */
#include "services/AppsServices.h"

AppsServices* AppsServices::getInstance()
{
    static AppsServices* instance = new AppsServices;
    return instance;
}
