#pragma once

#include "chat/proxy/core/AbstractProxy.h"

// A row of Groups, keyed on group_id.
class GroupProxy : public AbstractProxy
{
public:
    static inline const QString TABLE_NAME = QStringLiteral("Groups");

    // With an id: loads that group's row when there is one.
    explicit GroupProxy(const QString& groupId = {});

    Text account_service_name = QString();
    Text group_id = QString();
    Text group_title = QString();
    Text group_desc = QString();
    Text group_type = QString();
    int members_count = 0;
    Text created_date = QString();
    Text created_id = QString();
    Text created_by = QString();
    Text profile_picture = QString();
    Text category = QString();
    Text profile_path = QString();
    Text last_chat_time = QString();
    Text last_chat_message = QString();
    int count_unread = 0;

    bool selectByGroupID(const QString& groupId);
    // Keyed on group_id; a refusal (an empty key) is traced and writes nothing.
    SqlQueryResult save() override;
    SqlQueryResult deleteRow();

protected:
    void initializeTable() override;
};
