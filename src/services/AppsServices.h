#pragma once

#include "event/EventDispatcher.h"
#include "model/Apps.h"

#include <QObject>

// Edition authentication and the edition record. (Foundation form: the record the request
// envelope reads; the edition issue adds the operations.)
class AppsServices : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static AppsServices* getInstance();

    AppsPtr apps;

private:
    AppsServices() = default;
};
