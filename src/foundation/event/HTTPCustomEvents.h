#pragma once

#include "foundation/event/Event.h"

#include <QJsonObject>

// Success or failure of a request, with the caller's own object and a message.
class HTTPCustomEvents : public Event
{
public:
    static inline const QString HTTP_SUCCESS = QStringLiteral("http_success");
    static inline const QString HTTP_ERROR = QStringLiteral("http_error");

    HTTPCustomEvents(const QString& type, QJsonObject user_info = {}, QString message = {})
        : Event(type), user_info(std::move(user_info)), message(std::move(message))
    {
    }

    QJsonObject user_info;
    QString message;
};
