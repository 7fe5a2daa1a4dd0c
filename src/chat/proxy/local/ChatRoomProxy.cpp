#include "chat/proxy/local/ChatRoomProxy.h"

#include "chat/manager/SqlFieldType.h"

ChatRoomProxy::ChatRoomProxy() : AbstractProxy(TABLE_NAME)
{
    PROXY_FIELD(chat_room_id);
    PROXY_FIELD(chat_room_account_id);
    PROXY_FIELD(chat_room_name);
    PROXY_FIELD(chat_room_thumb);
    PROXY_FIELD(chat_room_status);
    PROXY_FIELD(chat_last_message);
    PROXY_FIELD(chat_last_time);
    PROXY_FIELD(chat_last_time_formatted);
    PROXY_FIELD(chat_is_group);
    PROXY_FIELD(chat_count_unread);
    setUp();
}

void ChatRoomProxy::initializeTable()
{
    addColumns({QStringLiteral("chat_room_id"), QStringLiteral("chat_room_account_id")},
               SqlFieldType::TEXT);
    addColumns({QStringLiteral("chat_room_name"), QStringLiteral("chat_room_thumb"),
                QStringLiteral("chat_room_status"), QStringLiteral("chat_last_message"),
                QStringLiteral("chat_last_time"), QStringLiteral("chat_last_time_formatted"),
                QStringLiteral("chat_is_group")},
               SqlFieldType::VARCHAR + QLatin1String("(255)"));
    _table.addField(QStringLiteral("chat_count_unread"), SqlFieldType::INT, QStringLiteral("0"),
                    true);
}

bool ChatRoomProxy::selectChatRoomByRoomID(const QString& roomId)
{
    return selectFirst(QStringLiteral("chat_room_id"), roomId);
}

SqlQueryResult ChatRoomProxy::save()
{
    return saveByKeys({QStringLiteral("chat_room_id")});
}
