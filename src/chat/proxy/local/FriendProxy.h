#pragma once

#include "chat/proxy/core/AbstractProxy.h"

// A row of Friends, keyed on account_id.
class FriendProxy : public AbstractProxy
{
public:
    static inline const QString TABLE_NAME = QStringLiteral("Friends");

    // With an id: loads that friend's row when there is one.
    explicit FriendProxy(const QString& accountId = {});

    Text account_service_name = QString();
    Text account_id = QString();
    Text account_status = QString();
    Text account_name = QString();
    Text is_confirmed = QString();
    Text email = QString();
    Text full_name = QString();
    Text birth_year = QString();
    Text gender = QString();
    Text birthdate = QString();
    Text phone = QString();
    Text about_me = QString();
    Text last_change_pwd = QString();
    Text registration_date = QString();
    Text address = QString();
    Text path = QString();
    Text thumb = QString();
    Text small = QString();
    Text original = QString();
    Text already_friend = QString();
    Text last_chat_time = QString();
    Text last_chat_message = QString();
    int count_unread = 0;

    bool selectFriendFromAccountID(const QString& accountId);
    // Keyed on account_id; a refusal (an empty key) is traced and writes nothing.
    SqlQueryResult save() override;
    SqlQueryResult deleteRow();
    SqlQueryResult deleteAllRow();

protected:
    void initializeTable() override;
};
