#include "chat/proxy/local/InvitationProxy.h"

#include "chat/manager/SqlFieldType.h"

InvitationProxy::InvitationProxy() : AbstractProxy(TABLE_NAME)
{
    PROXY_FIELD(invitation_id);
    PROXY_FIELD(account_service_name);
    PROXY_FIELD(account_id);
    PROXY_FIELD(account_status);
    PROXY_FIELD(account_name);
    PROXY_FIELD(invitation_status);
    PROXY_FIELD(group_id);
    PROXY_FIELD(group_name);
    PROXY_FIELD(invitation_type);
    setUp();
}

void InvitationProxy::initializeTable()
{
    addColumns(getProperties(), SqlFieldType::TEXT);
}

bool InvitationProxy::selectInvitationByID(const QString& invitationId)
{
    return selectFirst(QStringLiteral("invitation_id"), invitationId);
}

SqlQueryResult InvitationProxy::save()
{
    return saveByKeys({QStringLiteral("invitation_id")});
}

SqlQueryResult InvitationProxy::deleteRow()
{
    return deleteWhereFields({QStringLiteral("invitation_id")});
}
