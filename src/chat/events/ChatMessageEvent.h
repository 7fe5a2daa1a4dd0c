#pragma once

#include "chat/models/ChatMessageBodyModel.h"
#include "foundation/event/Event.h"

// A chat message of another account, stored and announced.
class ChatMessageEvent : public Event
{
public:
    static inline const QString onNewMessage = QStringLiteral("onNewMessage");

    explicit ChatMessageEvent(const QString& type = onNewMessage) : Event(type) {}

    QString accountID; // the sender's account id, or the group's id for a group message
    QString accountName;
    QString roomID; // the conversation's XMPP address
    bool isGroupChat = false;
    ChatMessageBodyModelPtr chatMessageBody;
};
