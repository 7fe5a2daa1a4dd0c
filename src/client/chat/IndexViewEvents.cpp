/*
 * Turns what the chat connection reports into rows of the local tables, then reloads the lists
 * from those tables or shows a notice. Friend presences are handled on arrival, whereas group
 * invitations and messages wait in offlineMsg while a list fetch of the current refresh is still
 * open. The fetch flags and retry counters decide when that wait is over, and replayEarlyEvents
 * then passes the queued events through the same handlers in order of arrival. Subscribing and
 * unsubscribing name the same five events, so a handler added to one must be added to the other.
 */
#include "client/chat/IndexView.h"

#include "chat/connection/ConnectionManager.h"
#include "chat/events/ChatMessageEvent.h"
#include "chat/events/MorikConnectionEvent.h"
#include "chat/events/MorikLoginEvent.h"
#include "chat/events/MorikPresenceEvent.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupMemberProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "chat/proxy/local/InvitationProxy.h"
#include "client/chat/ChatMessage.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/util/Trace.h"
#include "xmpp/XmppJid.h"

#include <QDateTime>

namespace {
// The stored friend whose address is the sender's: presences act on that row only, never
// on one that an id written by the peer names.
bool friendAt(const QString& address, FriendProxy& row)
{
    // An empty address would otherwise match any stored row whose address is empty, and the caller
    // would act on an unrelated friend.
    if (address.isEmpty())
        return false;
    const SqlQueryResult r = SqlDataManager::instance()->select(
        FriendProxy::TABLE_NAME,
        {{QStringLiteral("account_service_name"), QStringLiteral("="), QVariant(address)}});
    // A failed query and a missing friend look the same to the caller. In both cases row is left
    // untouched, so onNewInvitation can still fill it as a new row.
    if (!r.ok || r.rows.isEmpty())
        return false;
    row.setValuesFromSQLData(r.rows.first());
    return true;
}

// Stores a friend or group request and tells the caller whether the request list needs a reload. A
// request without an invitation id, account id or account name is dropped without a log line; a
// failed save is logged.
bool storeInvitation(const MorikPresenceEvent& e, bool group)
{
    if (e.invitationId.isEmpty() || e.accountID.isEmpty() || e.accountName.isEmpty())
        return false;
    InvitationProxy row;
    row.invitation_id = e.invitationId;
    row.account_name = e.accountName;
    row.account_id = e.accountID;
    row.account_service_name = e.accountServiceName;
    row.invitation_type = group ? QStringLiteral("group") : QStringLiteral("friend");
    if (group) {
        row.group_id = e.groupID;
        row.group_name = e.groupName;
    }
    const SqlQueryResult saved = row.save();
    if (!saved.ok)
        qCWarning(lcTrace) << "Chat panel: invitation" << e.invitationId << "not stored:" << saved.error;
    return saved.ok;
}
} // namespace

void IndexView::listenToConnection()
{
    // Removing the old registrations first keeps a repeated call from registering the handlers
    // twice, which would for example count each message twice.
    stopListeningToConnection();
    ConnectionManager* c = connection();
    c->addEventListener(MorikConnectionEvent::ON_CONNECTING, this, &IndexView::onMorikConnecting);
    c->addEventListener(MorikConnectionEvent::ON_CONNECTED, this, &IndexView::onMorikConnected);
    c->addEventListener(MorikPresenceEvent::onNewInvitation, this, &IndexView::onNewInvitation);
    c->addEventListener(MorikPresenceEvent::onGroupInvitation, this, &IndexView::onGroupInvitation);
    c->addEventListener(ChatMessageEvent::onNewMessage, this, &IndexView::onNewMessage);
    m_listening = true;
}

// Does nothing unless listenToConnection ran before. connection() must still return the object the
// handlers were added to, so this has to run before the panel changes to another connection.
void IndexView::stopListeningToConnection()
{
    if (!m_listening)
        return;
    m_listening = false;
    ConnectionManager* c = connection();
    c->removeEventListener(MorikConnectionEvent::ON_CONNECTING, this, &IndexView::onMorikConnecting);
    c->removeEventListener(MorikConnectionEvent::ON_CONNECTED, this, &IndexView::onMorikConnected);
    c->removeEventListener(MorikPresenceEvent::onNewInvitation, this, &IndexView::onNewInvitation);
    c->removeEventListener(MorikPresenceEvent::onGroupInvitation, this,
                           &IndexView::onGroupInvitation);
    c->removeEventListener(ChatMessageEvent::onNewMessage, this, &IndexView::onNewMessage);
}

void IndexView::onMorikLoggedIn(const MorikLoginEvent&)
{
    setWarningMessage(LanguageManager::instance().getTranslation(QStringLiteral("connecting")));
}

void IndexView::onMorikConnecting(const MorikConnectionEvent&)
{
    setWarningMessage(LanguageManager::instance().getTranslation(QStringLiteral("connecting")));
}

void IndexView::onMorikConnected(const MorikConnectionEvent&)
{
    setWarningMessage();
    // A conversation on screen stays open across a reconnect; its messages keep counting
    // as read.
    if (m_state == chatMessageState && m_opened)
        return;
    onTAbClicked();
}

void IndexView::onNewInvitation(const MorikPresenceEvent& e)
{
    const QString& type = e.presenceType;
    // The address is cut to its bare form because friendAt compares for equality: a sender
    // "ann@host/phone" has to find the row stored as "ann@host".
    const QString address = XmppJid::bare(e.accountServiceName);
    if (type.isEmpty() || type == MorikPresenceEvent::typeFriendRequest) {
        if (storeInvitation(e, false))
            reloadRequireList();
        return;
    }
    FriendProxy row;
    const bool known = friendAt(address, row);
    if (type == MorikPresenceEvent::typeFriendAccept) {
        // No stored friend has the sender's address, so the id in the event is checked before it
        // is used. If id 7 is stored with a@host and the acceptance comes from b@host, it is
        // ignored and the row of 7 stays as it is. If no friend 7 is stored, a new row with that
        // id is saved below.
        if (!known) {
            FriendProxy byId;
            if (e.accountID.isEmpty() ||
                (byId.selectFriendFromAccountID(e.accountID) &&
                 !XmppJid::sameAddress(byId.account_service_name.value_or(QString()), address))) {
                qCWarning(lcTrace) << "Chat panel: an acceptance from" << address
                                   << "names another account; ignored";
                return;
            }
            row.account_id = e.accountID;
        }
        if (!e.accountName.isEmpty())
            row.account_name = e.accountName;
        // Saved in bare form, so that later presences from this friend find the row by address.
        row.account_service_name = address;
        row.is_confirmed = QStringLiteral("1");
        row.save();
        // Taken from the row, not the event: for a known friend this is the id already stored,
        // whatever id the event carries.
        const QString id = row.account_id.value_or(QString());
        fetchFriendProfile(id);
        updateFriendSearchList({{QStringLiteral("account_id"), id}}, QStringLiteral("1"));
        return;
    }
    if (type == MorikPresenceEvent::typeFriendReject || type == MorikPresenceEvent::typeUnFriend) {
        // Only the row found by the sender's address is deleted; an unknown sender removes
        // nothing, even when the event names an existing id.
        if (known)
            row.deleteRow();
        reloadFriendList();
        if (type == MorikPresenceEvent::typeUnFriend)
            return;
        showNotice(e.accountName + QStringLiteral(" declined your invitation"),
                   ReminderView::TIMEOUT_DEFAULT);
        const QString id = known ? row.account_id.value_or(QString()) : e.accountID;
        if (!id.isEmpty())
            updateFriendSearchList({{QStringLiteral("account_id"), id}}, QStringLiteral("-1"));
    }
}

void IndexView::onGroupInvitation(const MorikPresenceEvent& e)
{
    if (isEarly()) {
        // The event is only a reference here, so the queue keeps its own copy. Exactly one of the
        // two pointers of an entry is set, and the replay picks the handler by it.
        offlineMsg.append({std::make_shared<MorikPresenceEvent>(e), nullptr});
        return;
    }
    const QString& type = e.invitationType;
    if (type.isEmpty() || type == MorikPresenceEvent::typeGroupInvitationRequest) {
        if (storeInvitation(e, true))
            reloadRequireList();
    } else if (type == MorikPresenceEvent::typeGroupInvitationAccept) {
        // Membership is stored only for a group this account knows.
        if (!GroupProxy().selectByGroupID(e.groupID) || e.accountID.isEmpty()) {
            qCWarning(lcTrace) << "Chat panel: a member for unknown group" << e.groupID << "ignored";
            return;
        }
        GroupMemberProxy member(e.groupID);
        member.account_id = e.accountID;
        member.account_name = e.accountName;
        member.account_service_name = e.accountServiceName;
        member.save();
    } else if (type == MorikPresenceEvent::typeGroupInvitationReject) {
        showNotice(e.accountName + QStringLiteral(" declined to join the group"),
                   ReminderView::TIMEOUT_DEFAULT);
    } else if (type == MorikPresenceEvent::typeGroupLeave) {
        showNotice(e.accountName + QStringLiteral(" has leave the group"),
                   ReminderView::TIMEOUT_DEFAULT);
        GroupMemberProxy member(e.groupID);
        member.account_id = e.accountID;
        member.deleteRow();
    }
}

void IndexView::onNewMessage(const ChatMessageEvent& e)
{
    if (isEarly()) {
        offlineMsg.append({nullptr, std::make_shared<ChatMessageEvent>(e)});
        return;
    }
    // Comes after the queueing, so an early message without an id is queued too and dropped on
    // replay.
    if (e.accountID.isEmpty())
        return;
    // The open conversation shows it; the others count it.
    if (m_opened && m_opened->accountOrGroup_id == e.accountID)
        return;
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    // For a group message accountID holds the group's id. An unknown group or friend gets no new
    // row and no count, but its list is still reloaded.
    if (e.isGroupChat) {
        GroupProxy group;
        if (group.selectByGroupID(e.accountID)) {
            ++group.count_unread;
            group.last_chat_time = now;
            group.save();
        }
        reloadGroupList();
        return;
    }
    FriendProxy friendRow;
    if (friendRow.selectFriendFromAccountID(e.accountID)) {
        ++friendRow.count_unread;
        friendRow.last_chat_time = now;
        friendRow.save();
    }
    reloadFriendList();
}

// With the friend list answered and two group attempts used up this is false; a third group
// attempt, or an answer, makes it true. Counting used-up attempts keeps a failing fetch from
// holding events back forever.
bool IndexView::fetchesEnded() const
{
    // A fetch has ended once answered or once its attempts are used up.
    const bool friends = hasFetchFriendList || countRetryFecthFriendList >= 3;
    const bool groups = hasFetchGroupList || countRetryFecthGroupList >= 3;
    return friends && groups;
}

bool IndexView::isEarly() const
{
    return !fetchesEnded();
}

void IndexView::replayEarlyEvents()
{
    if (isEarly() || offlineMsg.isEmpty())
        return;
    // The queue is emptied before any handler runs, because the handlers check isEarly again and
    // may append to it. If a new refresh starts during the replay, the remaining events are queued
    // again in their order and the loop's own list is not disturbed.
    const QList<EarlyEvent> queued = std::exchange(offlineMsg, {});
    for (const EarlyEvent& q : queued) {
        if (q.invitation)
            onGroupInvitation(*q.invitation);
        else if (q.message)
            onNewMessage(*q.message);
    }
}
