#include "chat/proxy/local/ChatMessageProxy.h"

#include "chat/manager/SqlDataManager.h"
#include "chat/manager/SqlFieldType.h"
#include "foundation/util/Trace.h"

ChatMessageProxy::ChatMessageProxy() : AbstractProxy(TABLE_NAME)
{
    PROXY_FIELD(chat_room_id);
    PROXY_FIELD(chat_message_id);
    PROXY_FIELD(chat_type);
    PROXY_FIELD(chat_message_status);
    PROXY_FIELD(chat_message_body);
    PROXY_FIELD(account_id);
    PROXY_FIELD(account_name);
    PROXY_FIELD(timestamp);
    setUp();
}

void ChatMessageProxy::initializeTable()
{
    const QString varchar = SqlFieldType::VARCHAR + QLatin1String("(255)");
    addColumns({QStringLiteral("chat_room_id"), QStringLiteral("chat_message_id")},
               SqlFieldType::TEXT);
    // chat_attachment_body has no field, so it stays NULL.
    addColumns({QStringLiteral("chat_type"), QStringLiteral("chat_message_status"),
                QStringLiteral("chat_attachment_body")},
               varchar);
    addColumns({QStringLiteral("chat_message_body")}, SqlFieldType::TEXT);
    addColumns(
        {QStringLiteral("account_id"), QStringLiteral("account_name"), QStringLiteral("timestamp")},
        varchar);
}

bool ChatMessageProxy::selectChatMessageByRoomID(const QString& roomId)
{
    return selectFirst(QStringLiteral("chat_room_id"), roomId);
}

SqlQueryResult ChatMessageProxy::save()
{
    if (!chat_message_id || chat_message_id->isEmpty()) {
        const QString reason = QStringLiteral("a chat message without an id is not stored");
        qCWarning(lcTrace).noquote() << "Chat database refused an insert:" << reason;
        return SqlQueryResult::failure(reason);
    }
    return SqlDataManager::instance()->insert(TABLE_NAME, getProperties(), getValues());
}
