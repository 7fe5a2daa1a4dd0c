/*
 * Reports a change of connection state: the type string, one of the three constants, tells which
 * state, and message can carry accompanying text.
 */
#pragma once

#include "foundation/event/Event.h"

// The state of the chat's XMPP connection.
class MorikConnectionEvent : public Event
{
public:
    static inline const QString ON_CONNECTING = QStringLiteral("onMorikConnecting");
    static inline const QString ON_CONNECTED = QStringLiteral("onMorikConnected");
    static inline const QString ON_DISCONNECTED = QStringLiteral("onMorikDisconnected");

    explicit MorikConnectionEvent(const QString& type) : Event(type) {}
    QString message;
};
