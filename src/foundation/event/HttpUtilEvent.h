#pragma once

#include "foundation/event/Event.h"

#include <QJsonValue>

// A completion event that carries a decoded answer.
class HttpUtilEvent : public Event
{
public:
    HttpUtilEvent(const QString& type, QJsonValue response)
        : Event(type), response(std::move(response))
    {
    }

    QJsonValue response;
};
