/*
 * Fills the panel's lists from the local database and loads the groups from the server. The reload
 * methods read a whole table and replace the model's records, so callers save or delete rows first
 * and reload afterwards. The group fetch retries on faults, saves each group and then shows the
 * saved ones. Operations on group pages are called by name through callGroupOperation, which lets
 * the panel ask for them without knowing the pages' type.
 */
#include "client/chat/IndexView.h"

#include "chat/config/APIService.h"
#include "chat/manager/SqlTransaction.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/ChatRoomProxy.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "chat/proxy/local/InvitationProxy.h"
#include "chat/utils/HttpUtil.h"
#include "client/chat/ChatListModel.h"
#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QListView>

namespace {
// A failed query gives an empty list just as an empty table does, so a reload after a failure
// clears the shown list.
QList<QVariantMap> rowsOf(const QString& table, const QStringList& orders = {})
{
    const SqlQueryResult r = SqlDataManager::instance()->select(table, {}, orders);
    return r.ok ? r.rows : QList<QVariantMap>();
}
} // namespace

void IndexView::reloadFriendList()
{
    // The first fragment carries its own comma; in sequence they read "count_unread DESC,
    // full_name COLLATE NOCASE ASC". A friend Zoe with 3 unread messages thus comes before adam
    // with none, and among equal counts adam comes before Bea despite the lower case.
    listFriend->setRecords(rowsOf(FriendProxy::TABLE_NAME, {QStringLiteral("count_unread DESC, "),
                                                            QStringLiteral("full_name COLLATE NOCASE ASC")}));
}

void IndexView::reloadGroupList()
{
    listGroup->setRecords(rowsOf(GroupProxy::TABLE_NAME, {QStringLiteral("count_unread DESC, "),
                                                          QStringLiteral("group_title COLLATE NOCASE ASC")}));
}

void IndexView::reloadRequireList()
{
    listRequire->setRecords(rowsOf(InvitationProxy::TABLE_NAME));
}

void IndexView::reloadChatRoomList()
{
    listChatRoom->setRecords(rowsOf(ChatRoomProxy::TABLE_NAME));
}

void IndexView::onChatRoomClicked()
{
    const QVariantMap r = listChatRoom->record(chatlist->currentIndex().row());
    if (r.isEmpty())
        return;
    // Recorded before the conversation opens, so that the chat list is known as the state it was
    // opened from.
    lastState = chatListState;
    openChatMessage(r.value(QStringLiteral("chat_room_account_id")).toString(),
                    r.value(QStringLiteral("chat_room_id")).toString(),
                    r.value(QStringLiteral("chat_room_name")).toString(),
                    r.value(QStringLiteral("chat_is_group")).toString() == QLatin1String("true"),
                    r.value(QStringLiteral("chat_room_thumb")).toString());
}

void IndexView::setGroupPages(QObject* pages)
{
    m_groupPages = pages;
}

QVariantMap IndexView::selectedGroupRow() const
{
    return listGroup->record(grouplist->currentIndex().row());
}

// Calls a method of the group pages by name and reports whether it could be called. The method
// must be a slot or invokable with exactly the parameter used here: none for an invalid argument,
// QVariantMap for a map and QString for everything else, so a number 42 arrives as "42". A direct
// connection runs it before this returns.
bool IndexView::callGroupOperation(const char* name, const QVariant& argument)
{
    bool done = false;
    if (m_groupPages) {
        if (!argument.isValid())
            done = QMetaObject::invokeMethod(m_groupPages, name, Qt::DirectConnection);
        else if (argument.typeId() == QMetaType::QVariantMap)
            done = QMetaObject::invokeMethod(m_groupPages, name, Qt::DirectConnection,
                                             Q_ARG(QVariantMap, argument.toMap()));
        else
            done = QMetaObject::invokeMethod(m_groupPages, name, Qt::DirectConnection,
                                             Q_ARG(QString, argument.toString()));
    }
    // Reached both when no pages are set and when the name or parameter type does not match, so a
    // misspelt name shows up only here and not at compile time.
    if (!done)
        qCWarning(lcTrace) << "Chat panel: no group page operation" << name;
    return done;
}

void IndexView::fetchGroupList()
{
    sendGroupListFetch();
}

void IndexView::sendGroupListFetch()
{
    const QString own = ownAccountId();
    if (own.isEmpty())
        return;
    // The callbacks compare this copy with m_refresh, so an answer or fault from before a newer
    // refresh neither changes the list nor starts a retry.
    const quint64 refresh = m_refresh;
    chat::HttpRequest request;
    request.url = APIService::address(APIService::PATH_USER_GROUP_LIST(), {own});
    request.context = this;
    request.onResult = [this, refresh](const QByteArray& body) {
        if (refresh == m_refresh)
            onGroupListAnswer(body);
    };
    request.onFault = [this, refresh](const HttpFailure&) {
        if (refresh != m_refresh)
            return;
        // From a counter of 0, two faults lead to new attempts and the third replays the early
        // events instead, so these are not held back by a list that failed to load.
        if (++countRetryFecthGroupList < 3)
            sendGroupListFetch();
        else
            replayEarlyEvents();
    };
    chat::HttpUtil::sendHttpRequest(request, {{QStringLiteral("account_id"), own}});
}

// Marks the groups as fetched whatever the rcode is; an answer other than OK leaves the shown
// groups alone but still replays the early events.
void IndexView::onGroupListAnswer(const QByteArray& body)
{
    hasFetchGroupList = true;
    const std::optional<QJsonObject> answer = chat::HttpUtil::responseJSON(body);
    if (answer && answer->value(QLatin1String("rcode")).toString() == QLatin1String("OK")) {
        const SqlTransaction batch;
        QList<QVariantMap> shown;
        // The groups sit one level deeper than the friends do in their answer: items is an object
        // whose custom_group holds the array. If either level is missing, the array is empty and
        // the shown list is emptied.
        const QJsonArray items =
            answer->value(QLatin1String("items")).toObject().value(QLatin1String("custom_group")).toArray();
        for (const QJsonValue& v : items) {
            const QJsonObject item = v.toObject();
            // The stored row first, so its unread count and what the item lacks remain.
            GroupProxy row(item.value(QLatin1String("group_id")).toVariant().toString());
            row.setupValuesFromModel(item);
            // Only groups that were really saved are shown, so the list does not offer one that
            // the table lacks.
            if (row.save().ok)
                shown.append(chat::ChatListModel::recordOf(row));
        }
        listGroup->setRecords(shown);
    }
    replayEarlyEvents();
}
