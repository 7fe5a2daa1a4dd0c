#pragma once

#include "foundation/event/Event.h"

// A change of the open conversation.
class ChatRoomEvent : public Event
{
public:
    static inline const QString ROOM_CHANGE = QStringLiteral("ROOM_CHANGE");
    explicit ChatRoomEvent(const QString& type = ROOM_CHANGE) : Event(type) {}
};
