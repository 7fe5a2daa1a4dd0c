#include "chat/proxy/local/GroupMemberProxy.h"

#include "chat/manager/SqlFieldType.h"

GroupMemberProxy::GroupMemberProxy(const QString& groupId) : AbstractProxy(TABLE_NAME)
{
    PROXY_FIELD(group_id);
    PROXY_FIELD(account_service_name);
    PROXY_FIELD(account_id);
    PROXY_FIELD(account_status);
    PROXY_FIELD(account_name);
    PROXY_FIELD(email);
    PROXY_FIELD(full_name);
    PROXY_FIELD(birth_year);
    PROXY_FIELD(gender);
    PROXY_FIELD(birthdate);
    PROXY_FIELD(phone);
    PROXY_FIELD(address);
    PROXY_FIELD(path);
    PROXY_FIELD(thumb);
    PROXY_FIELD(small);
    PROXY_FIELD(original);
    PROXY_FIELD(already_friend);
    setUp();
    if (!groupId.isEmpty())
        group_id = groupId;
}

void GroupMemberProxy::initializeTable()
{
    addColumns(getProperties(), SqlFieldType::TEXT);
}

bool GroupMemberProxy::selectMembersFromGroupID(const QString& groupId)
{
    return selectFirst(QStringLiteral("group_id"), groupId);
}

SqlQueryResult GroupMemberProxy::save()
{
    return saveByKeys({QStringLiteral("group_id"), QStringLiteral("account_id")});
}

SqlQueryResult GroupMemberProxy::deleteRow()
{
    return deleteWhereFields({QStringLiteral("group_id"), QStringLiteral("account_id")});
}
