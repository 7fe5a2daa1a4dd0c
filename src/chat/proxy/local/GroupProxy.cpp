#include "chat/proxy/local/GroupProxy.h"

#include "chat/manager/SqlFieldType.h"
#include "foundation/util/Trace.h"

GroupProxy::GroupProxy(const QString& groupId) : AbstractProxy(TABLE_NAME)
{
    PROXY_FIELD(account_service_name);
    PROXY_FIELD(group_id);
    PROXY_FIELD(group_title);
    PROXY_FIELD(group_desc);
    PROXY_FIELD(group_type);
    PROXY_FIELD(members_count);
    PROXY_FIELD(created_date);
    PROXY_FIELD(created_id);
    PROXY_FIELD(created_by);
    PROXY_FIELD(profile_picture);
    PROXY_FIELD(category);
    PROXY_FIELD(profile_path);
    PROXY_FIELD(last_chat_time);
    PROXY_FIELD(last_chat_message);
    PROXY_FIELD(count_unread);
    setUp();
    if (!groupId.isEmpty())
        selectByGroupID(groupId);
}

void GroupProxy::initializeTable()
{
    addColumns({QStringLiteral("account_service_name"), QStringLiteral("group_id"),
                QStringLiteral("group_title"), QStringLiteral("group_desc"),
                QStringLiteral("group_type")},
               SqlFieldType::TEXT);
    addColumns({QStringLiteral("members_count")}, SqlFieldType::INT);
    addColumns({QStringLiteral("created_date"), QStringLiteral("created_id"),
                QStringLiteral("created_by"), QStringLiteral("profile_picture"),
                QStringLiteral("category"), QStringLiteral("profile_path"),
                QStringLiteral("last_chat_time"), QStringLiteral("last_chat_message")},
               SqlFieldType::TEXT);
    addColumns({QStringLiteral("count_unread")}, SqlFieldType::INT);
}

bool GroupProxy::selectByGroupID(const QString& groupId)
{
    return selectFirst(QStringLiteral("group_id"), groupId);
}

SqlQueryResult GroupProxy::save()
{
    const SqlQueryResult r = saveByKeys({QStringLiteral("group_id")});
    if (!r.ok)
        qCWarning(lcTrace).noquote() << QLatin1String("Error DB GroupProxy ==> ") + r.error +
                                            QLatin1String(" >> ") + r.errorText;
    return r;
}

SqlQueryResult GroupProxy::deleteRow()
{
    return deleteWhereFields({QStringLiteral("group_id")});
}
