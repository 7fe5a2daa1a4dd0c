#pragma once

#include "chat/proxy/core/AbstractProxy.h"

// A row of GroupMembers, keyed on group_id and account_id together.
class GroupMemberProxy : public AbstractProxy
{
public:
    static inline const QString TABLE_NAME = QStringLiteral("GroupMembers");

    // The id only sets group_id.
    explicit GroupMemberProxy(const QString& groupId = {});

    Text group_id = QString();
    Text account_service_name = QString();
    Text account_id = QString();
    Text account_status = QString();
    Text account_name = QString();
    Text email = QString();
    Text full_name = QString();
    Text birth_year = QString();
    Text gender = QString();
    Text birthdate = QString();
    Text phone = QString();
    Text address = QString();
    Text path = QString();
    Text thumb = QString();
    Text small = QString();
    Text original = QString();
    Text already_friend = QString();

    // Loads the first member of the group.
    bool selectMembersFromGroupID(const QString& groupId);
    SqlQueryResult save() override;
    SqlQueryResult deleteRow();

protected:
    void initializeTable() override;
};
