#pragma once

#include "chat/proxy/core/AbstractProxy.h"

// A row of Invitation (a pending friend request or group invitation), keyed on invitation_id.
class InvitationProxy : public AbstractProxy
{
public:
    static inline const QString TABLE_NAME = QStringLiteral("Invitation");

    InvitationProxy();

    Text invitation_id = QString();
    Text account_service_name = QString();
    Text account_id = QString();
    Text account_status = QString();
    Text account_name = QString();
    Text invitation_status = QString();
    Text group_id = QString();
    Text group_name = QString();
    Text invitation_type = QString();

    bool selectInvitationByID(const QString& invitationId);
    // Keyed on invitation_id; a row with an absent field is refused.
    SqlQueryResult save() override;
    SqlQueryResult deleteRow();

protected:
    void initializeTable() override;
};
