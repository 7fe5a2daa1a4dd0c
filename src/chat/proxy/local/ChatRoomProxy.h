#pragma once

#include "chat/proxy/core/AbstractProxy.h"

// A row of ChatRooms, keyed on chat_room_id.
class ChatRoomProxy : public AbstractProxy
{
public:
    static inline const QString TABLE_NAME = QStringLiteral("ChatRooms");

    ChatRoomProxy();

    Text chat_room_id = QString();
    Text chat_room_account_id = QString();
    Text chat_room_name = QString();
    Text chat_room_thumb = QString();
    Text chat_room_status = QString();
    Text chat_last_message = QString();
    Text chat_last_time = QString();
    Text chat_last_time_formatted = QString();
    Text chat_is_group = QString();
    int chat_count_unread = 0;

    bool selectChatRoomByRoomID(const QString& roomId);
    SqlQueryResult save() override;

protected:
    void initializeTable() override;
};
