#pragma once

#include "chat/proxy/core/AbstractProxy.h"

// A row of ChatMessages. Every save adds a new row: message ids restart with every run of
// every client, so an id never singles out a stored message.
class ChatMessageProxy : public AbstractProxy
{
public:
    static inline const QString TABLE_NAME = QStringLiteral("ChatMessages");

    ChatMessageProxy();

    Text chat_room_id = QString();
    Text chat_message_id = QString();
    Text chat_type = QString();
    Text chat_message_status = QString();
    Text chat_message_body = QString();
    Text account_id = QString();
    Text account_name = QString();
    Text timestamp = QString();

    // Loads the first row of the room.
    bool selectChatMessageByRoomID(const QString& roomId);
    // Refused without a message id, or with any field absent (chat_type among them).
    SqlQueryResult save() override;

protected:
    void initializeTable() override;
};
