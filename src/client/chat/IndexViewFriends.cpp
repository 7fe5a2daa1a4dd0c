/*
 * Keeps the panel's friends in step with the server: it loads the friend list, fetches single
 * profiles, removes friends, searches accounts and sends friend requests. Friends are written to
 * the local table through FriendProxy and then shown, while search results live in
 * listFriendSearch alone. Answers arrive later in callbacks, so list loads compare m_refresh and
 * searches compare m_searchSeq to drop outdated ones. Actions started by the user first ask
 * beginUserRequest for the own account id and stop when it yields nothing.
 */
#include "client/chat/IndexView.h"

#include "chat/config/APIService.h"
#include "chat/manager/SqlTransaction.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/utils/HttpUtil.h"
#include "client/chat/ChatListModel.h"
#include "client/components/TextBox.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"

#include <QJsonArray>
#include <QListView>

namespace {
// An empty optional and an object without an rcode both count as failure, since a missing key
// reads as an empty string.
bool isOk(const std::optional<QJsonObject>& answer)
{
    return answer && answer->value(QLatin1String("rcode")).toString() == QLatin1String("OK");
}

QString textOf(const QVariant& v)
{
    return v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                         : v.toString();
}

// Accepts the flag in both forms used here: updateFriendSearchList stores already_friend as a bool
// in search rows but as text in member rows. A number 1 reads as "1" and so is not true.
bool isTrue(const QVariant& v)
{
    return textOf(v) == QLatin1String("true");
}

QString tr_(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}
} // namespace

void IndexView::fetchFriendList()
{
    sendFriendListFetch();
}

void IndexView::sendFriendListFetch()
{
    const QString own = ownAccountId();
    if (own.isEmpty())
        return;
    // Copied into both callbacks. If m_refresh has moved from 4 to 5 by the time an answer or
    // fault arrives, it is ignored: no list change, no retry and no replay.
    const quint64 refresh = m_refresh;
    chat::HttpRequest request;
    request.url = APIService::address(APIService::PATH_FRIEND_LIST(), {own, QStringLiteral("1")});
    request.context = this;
    request.onResult = [this, refresh](const QByteArray& body) {
        if (refresh == m_refresh)
            onFriendListAnswer(body);
    };
    request.onFault = [this, refresh](const HttpFailure&) {
        if (refresh != m_refresh)
            return;
        // Counting from 0, the first and second faults send again and the third brings the counter
        // to 3 and gives up. Giving up still replays the early events, as an answer would, so they
        // do not wait for a list that is not coming.
        if (++countRetryFecthFriendList < 3)
            sendFriendListFetch();
        else
            replayEarlyEvents();
    };
    chat::HttpUtil::sendHttpRequest(request, {{QStringLiteral("account_id"), own}});
}

// Any answer marks the list as fetched, even one whose rcode is not OK; in that case the table and
// the shown list stay as they were and only the early events are replayed.
void IndexView::onFriendListAnswer(const QByteArray& body)
{
    hasFetchFriendList = true;
    const std::optional<QJsonObject> answer = chat::HttpUtil::responseJSON(body);
    if (isOk(answer)) {
        // Lives to the end of this block, so all row saves of the loop fall within its lifetime.
        const SqlTransaction batch;
        QList<QVariantMap> shown;
        for (const QJsonValue& v : answer->value(QLatin1String("items")).toArray()) {
            const QJsonObject item = v.toObject();
            // The stored row first, so its unread count and what the item lacks remain.
            FriendProxy row(item.value(QLatin1String("account_id")).toVariant().toString());
            row.setupValuesFromModel(item);
            const QJsonObject picture = item.value(QLatin1String("profile_picture")).toObject();
            // The nested picture object is flattened into four fields. Without it the stored
            // values stay, but a picture that lacks one key sets that field to an empty string.
            if (!picture.isEmpty()) {
                row.path = picture.value(QLatin1String("path")).toVariant().toString();
                row.small = picture.value(QLatin1String("small")).toVariant().toString();
                row.thumb = picture.value(QLatin1String("thumb")).toVariant().toString();
                row.original = picture.value(QLatin1String("original")).toVariant().toString();
            }
            // A row that could not be saved is left out, so this load shows only friends that the
            // table also holds.
            if (row.save().ok)
                shown.append(chat::ChatListModel::recordOf(row));
        }
        listFriend->setRecords(shown);
    }
    // Comes after setRecords so that replayed events find the loaded friends in the list.
    replayEarlyEvents();
}

// Refreshes one friend from the server and marks it confirmed. replyFriendInvitation calls this
// after it has saved the accepted friend, so the row normally exists by then.
void IndexView::fetchFriendProfile(const QString& accountID)
{
    const QString own = ownAccountId();
    if (own.isEmpty() || accountID.isEmpty())
        return;
    chat::HttpRequest request;
    request.url = APIService::address(APIService::PATH_FRIEND_PROFILE(), {accountID});
    request.context = this;
    request.onResult = [this, accountID](const QByteArray& body) {
        const std::optional<QJsonObject> answer = chat::HttpUtil::responseJSON(body);
        if (!isOk(answer))
            return;
        // Going through QVariant keeps a numeric id: QJsonValue::toString() would return an empty
        // string for the number 42, while this gives "42".
        const QString id = answer->value(QLatin1String("account_id")).toVariant().toString();
        // The stored row first: its unread count and picture columns stay.
        FriendProxy row(id.isEmpty() ? accountID : id);
        row.setupValuesFromModel(*answer);
        // The row needs its key before save(), so the requested id stands in when the answer
        // brought none.
        if (row.account_id.value_or(QString()).isEmpty())
            row.account_id = accountID;
        // Set after setupValuesFromModel so that a value in the answer cannot override it.
        row.is_confirmed = QStringLiteral("1");
        row.save();
        reloadFriendList();
    };
    request.onFault = [this](const HttpFailure&) { setWarningMessage(); };
    chat::HttpUtil::sendHttpRequest(request, {{QStringLiteral("viewer_account_id"), own},
                                              {QStringLiteral("reply_status"), QStringLiteral("accept")}});
}

void IndexView::onFriendRemoveClicked()
{
    // The selection is read inside the callback, when it runs, and not at the click. The id is
    // then copied into the request's handler, so a later change of selection cannot alter which
    // row is deleted.
    ask(tr_("areyousure"), [this] {
        const QVariantMap r = listFriend->record(friendlist->currentIndex().row());
        const QString friendId = r.value(QStringLiteral("account_id")).toString();
        if (friendId.isEmpty())
            return;
        const std::optional<QString> own = beginUserRequest();
        if (!own)
            return;
        chat::HttpRequest request;
        request.url = APIService::address(APIService::PATH_FRIEND_REMOVE(), {*own});
        request.context = this;
        request.onResult = [this, friendId](const QByteArray& body) {
            // The local row goes only after the server has agreed; on a refusal or a fault the
            // friend stays in the table and the list.
            if (!isOk(chat::HttpUtil::responseJSON(body))) {
                showNotice(tr_("unabletoremovefriend"), ReminderView::TIMEOUT_DEFAULT);
                return;
            }
            setWarningMessage();
            FriendProxy row;
            row.account_id = friendId;
            row.deleteRow();
            reloadFriendList();
        };
        request.onFault = [this](const HttpFailure&) { setWarningMessage(); };
        chat::HttpUtil::postHTTPRequest(request, {{QStringLiteral("friend_account_id"), friendId}});
    });
}

// Searches accounts by the typed text and fills the result list; it sends no invitation, which is
// the job of inviteFriend.
void IndexView::inviteByUsername()
{
    const std::optional<QString> own = beginUserRequest();
    if (!own)
        return;
    // Numbers the searches so that the latest one wins. If searches 4 and 5 are both under way and
    // 4 answers last, its seq no longer equals m_searchSeq and its results are dropped.
    const quint64 seq = ++m_searchSeq;
    chat::HttpRequest request;
    request.url = APIService::address(APIService::PATH_FRIEND_SEARCH(), {*own});
    request.context = this;
    request.onResult = [this, seq](const QByteArray& body) {
        if (seq != m_searchSeq)
            return;
        setWarningMessage();
        const std::optional<QJsonObject> answer = chat::HttpUtil::responseJSON(body);
        if (!isOk(answer))
            return;
        QList<QVariantMap> results;
        for (const QJsonValue& v : answer->value(QLatin1String("items")).toArray()) {
            QVariantMap item = v.toObject().toVariantMap();
            const QString id = item.value(QStringLiteral("account_id")).toString();
            // Either source is enough: the id is in the loaded friend list, or the server reports
            // the account as confirmed. The empty id is excluded so that it cannot match a friend
            // row without an id.
            const bool friendAlready =
                (!id.isEmpty() && listFriend->indexOf(QStringLiteral("account_id"), id) >= 0) ||
                item.value(QStringLiteral("is_confirmed")).toString() == QLatin1String("1");
            item.insert(QStringLiteral("already_friend"), friendAlready);
            results.append(item);
        }
        listFriendSearch->setRecords(results);
    };
    request.onFault = [this, seq](const HttpFailure&) {
        if (seq == m_searchSeq)
            setWarningMessage();
    };
    chat::HttpUtil::sendHttpRequest(request, {{QStringLiteral("search_key"), textInput_username->text()},
                                              {QStringLiteral("limit"), 0}});
}

// Serves search results and, through PanelGroups::askMemberFriendship, group member rows. Records
// already marked as friend or confirmed are ignored before any request begins.
void IndexView::inviteFriend(const QVariantMap& record)
{
    if (isTrue(record.value(QStringLiteral("already_friend"))) ||
        record.value(QStringLiteral("is_confirmed")).toString() == QLatin1String("1"))
        return;
    const QString friendId = record.value(QStringLiteral("account_id")).toString();
    const std::optional<QString> own = beginUserRequest();
    if (!own)
        return;
    chat::HttpRequest request;
    request.url = APIService::address(APIService::PATH_FRIEND_ADD(), {*own});
    request.context = this;
    request.onResult = [this, record](const QByteArray& body) {
        const std::optional<QJsonObject> answer = chat::HttpUtil::responseJSON(body);
        if (isOk(answer)) {
            setWarningMessage();
            // Status "0" also sets already_friend, so inviting from the updated row again returns
            // at the first check of inviteFriend.
            updateFriendSearchList(record, QStringLiteral("0"));
            return;
        }
        // The server's own message is preferred; an unreadable answer or an empty message falls
        // back to the general error text.
        const QString message = answer ? answer->value(QLatin1String("message")).toString() : QString();
        showNotice(message.isEmpty() ? tr_("httprequesterror") : message, ReminderView::TIMEOUT_DEFAULT);
    };
    request.onFault = [this](const HttpFailure&) { setWarningMessage(); };
    chat::HttpUtil::postHTTPRequest(request, {{QStringLiteral("friend_account_id"), friendId},
                                              {QStringLiteral("auto_add"), QStringLiteral("0")}});
}

// Search results are tried first, and a hit there ends the method without touching the member
// rows. An empty id matches neither list.
void IndexView::updateFriendSearchList(const QVariantMap& record, const QString& status)
{
    const QString id = record.value(QStringLiteral("account_id")).toString();
    // Only "-1" clears the friend mark: "0" for a sent request and "1" for a confirmed friend both
    // set it.
    const bool friendNow = status != QLatin1String("-1");
    const int at = id.isEmpty() ? -1 : listFriendSearch->indexOf(QStringLiteral("account_id"), id);
    if (at >= 0) {
        QVariantMap found = listFriendSearch->record(at);
        found.insert(QStringLiteral("already_friend"), friendNow);
        found.insert(QStringLiteral("is_confirmed"), status);
        listFriendSearch->replaceAt(at, found);
        return;
    }
    // Not among the results: the record itself is marked where it is shown (a member row).
    const int member = id.isEmpty() ? -1 : listGroupMembers->indexOf(QStringLiteral("account_id"), id);
    if (member >= 0) {
        QVariantMap found = listGroupMembers->record(member);
        found.insert(QStringLiteral("already_friend"),
                     friendNow ? QStringLiteral("true") : QStringLiteral("false"));
        found.insert(QStringLiteral("is_confirmed"), status);
        listGroupMembers->replaceAt(member, found);
    }
}
