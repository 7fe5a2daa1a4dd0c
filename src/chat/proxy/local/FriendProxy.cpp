#include "chat/proxy/local/FriendProxy.h"

#include "chat/manager/SqlDataManager.h"
#include "chat/manager/SqlFieldType.h"
#include "foundation/util/Trace.h"

FriendProxy::FriendProxy(const QString& accountId) : AbstractProxy(TABLE_NAME)
{
    PROXY_FIELD(account_service_name);
    PROXY_FIELD(account_id);
    PROXY_FIELD(account_status);
    PROXY_FIELD(account_name);
    PROXY_FIELD(is_confirmed);
    PROXY_FIELD(email);
    PROXY_FIELD(full_name);
    PROXY_FIELD(birth_year);
    PROXY_FIELD(gender);
    PROXY_FIELD(birthdate);
    PROXY_FIELD(phone);
    PROXY_FIELD(about_me);
    PROXY_FIELD(last_change_pwd);
    PROXY_FIELD(registration_date);
    PROXY_FIELD(address);
    PROXY_FIELD(path);
    PROXY_FIELD(thumb);
    PROXY_FIELD(small);
    PROXY_FIELD(original);
    PROXY_FIELD(already_friend);
    PROXY_FIELD(last_chat_time);
    PROXY_FIELD(last_chat_message);
    PROXY_FIELD(count_unread);
    setUp();
    if (!accountId.isEmpty())
        selectFriendFromAccountID(accountId);
}

void FriendProxy::initializeTable()
{
    addColumns({QStringLiteral("account_service_name"),
                QStringLiteral("account_id"),
                QStringLiteral("account_status"),
                QStringLiteral("account_name"),
                QStringLiteral("is_confirmed"),
                QStringLiteral("email"),
                QStringLiteral("full_name"),
                QStringLiteral("birth_year"),
                QStringLiteral("gender"),
                QStringLiteral("birthdate"),
                QStringLiteral("phone"),
                QStringLiteral("about_me"),
                QStringLiteral("last_change_pwd"),
                QStringLiteral("registration_date"),
                QStringLiteral("address"),
                QStringLiteral("path"),
                QStringLiteral("thumb"),
                QStringLiteral("small"),
                QStringLiteral("original"),
                QStringLiteral("already_friend"),
                QStringLiteral("last_chat_time"),
                QStringLiteral("last_chat_message")},
               SqlFieldType::TEXT);
    addColumns({QStringLiteral("count_unread")}, SqlFieldType::INT);
}

bool FriendProxy::selectFriendFromAccountID(const QString& accountId)
{
    return selectFirst(QStringLiteral("account_id"), accountId);
}

SqlQueryResult FriendProxy::save()
{
    const SqlQueryResult r = saveByKeys({QStringLiteral("account_id")});
    if (!r.ok)
        qCWarning(lcTrace).noquote() << QLatin1String("Error DB FriendProxy ==> ") + r.error +
                                            QLatin1String(" >> ") + r.errorText;
    return r;
}

SqlQueryResult FriendProxy::deleteRow()
{
    return deleteWhereFields({QStringLiteral("account_id")});
}

SqlQueryResult FriendProxy::deleteAllRow()
{
    return SqlDataManager::instance()->doRawQuery(QLatin1String("DELETE from ") + TABLE_NAME);
}
