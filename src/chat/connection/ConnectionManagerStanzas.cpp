/*
 * Turns incoming presences and messages into events and, for chat messages, into stored rows.
 * onMessage splits on the body: with one, handleChatMessage settles the sender, saves the row and
 * then dispatches; without one, handleInvitation looks for a group invitation or a forced logout.
 * checkedSenderId (direct messages and presences) and groupSender (rooms) weigh what a stanza
 * claims against the local tables. Invitations also need the ExtGroupID readers to be enabled.
 */
#include "chat/connection/ConnectionManager.h"

#include "chat/connection/ExtFromAccountID.h"
#include "chat/connection/ExtGroupID.h"
#include "chat/events/ChatMessageEvent.h"
#include "chat/events/MorikLoginEvent.h"
#include "chat/events/MorikPresenceEvent.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/models/ChatMessageBodyModel.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupMemberProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "chat/utils/FunctionHelper.h"
#include "foundation/util/Trace.h"
#include "xmpp/XmppJid.h"
#include "xmpp/XmppNamespaces.h"

#include <QDateTime>

namespace {
// Types other than the four subscription ones, such as "unavailable", give an empty string, and
// onPresences still dispatches the event with it.
QString presenceTypeOf(const QString& type)
{
    if (type == QLatin1String("subscribe"))
        return MorikPresenceEvent::typeFriendRequest;
    if (type == QLatin1String("subscribed"))
        return MorikPresenceEvent::typeFriendAccept;
    if (type == QLatin1String("unsubscribe"))
        return MorikPresenceEvent::typeUnFriend;
    if (type == QLatin1String("unsubscribed"))
        return MorikPresenceEvent::typeFriendReject;
    return {};
}

// The code is compared as text: "2" gives the reject type, while "02" or an unknown code gives an
// empty string.
QString invitationTypeOf(const QString& type)
{
    if (type == QLatin1String("1"))
        return MorikPresenceEvent::typeGroupInvitationAccept;
    if (type == QLatin1String("2"))
        return MorikPresenceEvent::typeGroupInvitationReject;
    if (type == QLatin1String("3"))
        return MorikPresenceEvent::typeGroupLeave;
    return {};
}

// The plain children of a stanza, asked by the namespace the server writes them in.
QString plain(const XmppStanza& s, const QString& name)
{
    Q_UNUSED(ExtFromAccountID::NS)
    return s.plainText(name).value_or(QString());
}
} // namespace

// The friend stored at the stamped address decides first. With a row linking the address to id 17,
// a claim of 42 is logged and 17 is returned. With no such row, a claim of 42 is refused if friend
// 42 is stored under another address, and is otherwise returned as it came.
QString ConnectionManager::checkedSenderId(const QString& bareFrom, const QString& claimedId) const
{
    const SqlQueryResult byAddress = SqlDataManager::instance()->select(
        FriendProxy::TABLE_NAME,
        {{QStringLiteral("account_service_name"), QStringLiteral("="), QVariant(bareFrom)}});
    if (byAddress.ok && !byAddress.rows.isEmpty()) {
        const QString known = byAddress.rows.first().value(QStringLiteral("account_id")).toString();
        if (!claimedId.isEmpty() && claimedId != known)
            qCWarning(lcTrace) << "Chat: from_account_id" << claimedId << "of" << bareFrom
                               << "disagrees with the stored friend; ignored";
        if (!known.isEmpty())
            return known;
    }
    if (claimedId.isEmpty())
        return {};
    // An id that no friend row holds passes, so a request from an account not stored yet can still
    // carry its id.
    FriendProxy claimed;
    if (claimed.selectFriendFromAccountID(claimedId) &&
        !XmppJid::sameAddress(claimed.account_service_name.value_or(QString()), bareFrom)) {
        qCWarning(lcTrace) << "Chat: from_account_id" << claimedId << "belongs to another address"
                           << "than" << bareFrom << "; ignored";
        return {};
    }
    return claimedId;
}

void ConnectionManager::onPresences(const QList<XmppStanza>& presences)
{
    // Presences that arrive together are each handled: friend requests come in batches.
    for (const XmppStanza& p : presences) {
        // A group room's occupants come and go: no friendship in that.
        if (p.isError() || isGroupRoom(XmppJid::bare(p.from())))
            continue;
        const QString bareFrom = XmppJid::bare(p.from());
        MorikPresenceEvent e(MorikPresenceEvent::onNewInvitation);
        // Empty when the claim is missing or refused; the event still goes out and names the
        // sender by address.
        e.accountID = checkedSenderId(bareFrom, plain(p, QStringLiteral("from_account_id")));
        e.accountServiceName = bareFrom;
        e.accountName = plain(p, QStringLiteral("from_account_name"));
        e.invitationId = plain(p, QStringLiteral("notification_id"));
        e.presenceType = presenceTypeOf(p.type());
        dispatchEvent(e);
    }
}

void ConnectionManager::onMessage(const XmppStanza& message)
{
    if (message.hasBody())
        handleChatMessage(message);
    else
        handleInvitation(message);
}

void ConnectionManager::handleInvitation(const XmppStanza& message)
{
    if (message.hasMucUser()) {
        MorikPresenceEvent e(MorikPresenceEvent::onGroupInvitation);
        QString type;
        bool typed = false;
        // A repeated element overwrites the earlier one here, while handleChatMessage keeps the
        // first non-empty text. If the readers are not enabled the loop sees nothing, and the
        // empty group id ends the method.
        for (const ExtGroupID& r : ExtGroupID::readersOf(message)) {
            const QString& n = r.element.name;
            if (n == QLatin1String("group_id"))
                e.groupID = r.element.text;
            else if (n == QLatin1String("group_name"))
                e.groupName = r.element.text;
            else if (n == QLatin1String("notification_id"))
                e.invitationId = r.element.text;
            else if (n == QLatin1String("invitation_type"))
                type = r.element.text, typed = true;
            else if (n == QLatin1String("from_account_name"))
                e.accountName = r.element.text;
        }
        if (FunctionHelper::StringIsEmpty(e.groupID))
            return;
        // The id comes from the local part of the stamped address; a from_account_id child is not
        // read for invitations.
        e.accountID = XmppJid::local(message.from());
        e.accountServiceName = message.from();
        e.invitationType = typed ? invitationTypeOf(type) : QString();
        dispatchEvent(e);
        return;
    }
    // Just the last plain child counts, so an errmsg followed by another element is not taken as a
    // logout. An empty errmsg leaves errorMessage unset and is passed over too.
    const auto last = ExtGroupID::lastOf(message);
    if (last && last->element.name == QLatin1String("errmsg") && last->errorMessage)
        forcedLogout(message, *last->errorMessage);
    // Any other body-less message (a headline, a chat state) is not for the chat.
}

bool ConnectionManager::forcedLogout(const XmppStanza& stanza, const QString& text)
{
    const QString from = stanza.from();
    XmppClient* c = m_chatManager->connection();
    const QString domain = c ? c->domain() : QString();
    // An address with a local part or a resource belongs to a user, room or occupant even on the
    // server's own domain, so both must be empty before the domain is compared.
    const bool fromServer =
        from.isEmpty() || (XmppJid::local(from).isEmpty() && XmppJid::resource(from).isEmpty() &&
                           XmppJid::sameAddress(from, domain));
    if (!fromServer) {
        qCWarning(lcTrace) << "Chat: a forced logout from" << XmppJid::bare(from)
                           << "is not from the server; ignored";
        return false;
    }
    MorikLoginEvent e(MorikLoginEvent::ON_LOGIN_OTHER_DEVICE);
    e.message = text;
    dispatchEvent(e);
    return true;
}

void ConnectionManager::handleChatMessage(const XmppStanza& message)
{
    QString senderId;
    QString groupId;
    QString senderName;
    // An errmsg is acted on before the body is parsed, so a forced logout works even with an
    // unusable body. If forcedLogout refuses it, the loop goes on and the message is handled like
    // any other.
    for (const PlainChild& c : message.plainChildren()) {
        if (c.name == QLatin1String("from_account_id") && senderId.isEmpty())
            senderId = c.text;
        else if (c.name == QLatin1String("group_id") && groupId.isEmpty())
            groupId = c.text;
        else if (c.name == QLatin1String("from_account_name") && senderName.isEmpty())
            senderName = c.text;
        else if (c.name == QLatin1String("errmsg") && forcedLogout(message, c.text))
            return;
    }

    auto body = std::make_shared<ChatMessageBodyModel>();
    if (!body->setBody(message.body())) {
        qCWarning(lcTrace) << "Chat: a message body that is not XML was dropped, id" << message.id();
        return;
    }

    const FriendModelPtr own = m_accounts->getMorikUser();
    if (!own)
        return;
    const QString ownId = FriendModel::text(own->account_id);
    const QString bareFrom = XmppJid::bare(message.from());
    const bool isGroup = message.type() == QLatin1String("groupchat");

    QString room = bareFrom;
    if (isGroup) {
        // g goes in with the claimed values and comes back with the settled ones.
        GroupSender g{groupId, senderId, senderName, {}};
        if (!groupSender(message, ownId, &g))
            return;
        groupId = g.groupId;
        senderId = g.senderId;
        senderName = g.senderName;
        room = g.room;
    } else {
        senderId = checkedSenderId(bareFrom, senderId);
    }
    // The id is empty when checkedSenderId refused the claim or had none to go by; the own id
    // marks a message of this account, which is not stored as incoming.
    if (senderId.isEmpty() || senderId == ownId)
        return;
    if (message.id().isEmpty()) {
        qCWarning(lcTrace) << "Chat: a message without id from" << bareFrom << "was dropped";
        return;
    }

    // The fallback serves direct messages, since groupSender leaves a non-empty name whenever it
    // returns true.
    const QString name = senderName.isEmpty() ? XmppJid::local(message.from()) : senderName;
    ChatMessageProxy row;
    row.account_id = senderId;
    row.account_name = name;
    row.chat_message_id = message.id();
    row.chat_room_id = room;
    row.chat_type = body->message_type;
    // Arrival time by the local clock, in milliseconds since the epoch, not a time taken from the
    // stanza.
    row.timestamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    row.chat_message_body = message.body();
    // The save precedes the event, so a message that could not be stored is never announced.
    const SqlQueryResult saved = row.save();
    if (!saved.ok) {
        qCWarning(lcTrace) << "Chat: message" << message.id() << "not stored:" << saved.error;
        return;
    }

    ChatMessageEvent e(ChatMessageEvent::onNewMessage);
    e.accountName = name;
    e.roomID = room;
    e.chatMessageBody = body;
    e.isGroupChat = isGroup;
    e.accountID = isGroup ? groupId : senderId;
    dispatchEvent(e);
}

bool ConnectionManager::groupSender(const XmppStanza& message, const QString& ownId,
                                    GroupSender* g) const
{
    // On entry g holds what the stanza claims; the room's own stamps decide.
    const QString bareFrom = XmppJid::bare(message.from());
    // joinGroup enters rooms under the account id, so the resource of a room address is read as
    // the occupant's account id.
    const QString nick = XmppJid::resource(message.from());
    const QString claimedGroup = g->groupId;
    const QString claimedSender = g->senderId;
    if (nick == ownId)
        return false; // the room sends the own messages back
    if (nick.isEmpty()) {
        qCWarning(lcTrace) << "Chat: a group message from" << bareFrom << "names no occupant; dropped";
        return false;
    }
    const SqlQueryResult byRoom = SqlDataManager::instance()->select(
        GroupProxy::TABLE_NAME,
        {{QStringLiteral("account_service_name"), QStringLiteral("="), QVariant(bareFrom)}});
    if (byRoom.ok && !byRoom.rows.isEmpty()) {
        g->groupId = byRoom.rows.first().value(QStringLiteral("group_id")).toString();
        // The stored spelling of the address is used, so message rows carry the same room address
        // as the group row.
        g->room = byRoom.rows.first().value(QStringLiteral("account_service_name")).toString();
        if (!claimedGroup.isEmpty() && claimedGroup != g->groupId)
            qCWarning(lcTrace) << "Chat: a message of room" << bareFrom << "claims group" << claimedGroup
                               << "; the room's group" << g->groupId << "is used";
    } else if (claimedGroup.isEmpty()) {
        qCWarning(lcTrace) << "Chat: a group message from" << bareFrom << "that is no stored group; dropped";
        return false;
    } else {
        GroupProxy claimed;
        // If group 5 is stored under another address, a message claiming group 5 from this room is
        // dropped. If group 5 is not stored at all, the claim stands.
        if (claimed.selectByGroupID(claimedGroup) &&
            !XmppJid::sameAddress(claimed.account_service_name.value_or(QString()), bareFrom)) {
            qCWarning(lcTrace) << "Chat: a message for group" << claimedGroup << "from" << bareFrom
                               << "is not from the group; dropped";
            return false;
        }
        // A group not stored yet keeps the room's own address.
        g->room = bareFrom;
    }
    if (g->groupId.isEmpty())
        return false;

    // The sender is the occupant, whatever account the message names.
    const bool claimHolds = claimedSender.isEmpty() || claimedSender == nick;
    // A false claim does not drop the message; it only costs the claimed name its credit further
    // down.
    if (!claimHolds)
        qCWarning(lcTrace) << "Chat: occupant" << nick << "of" << bareFrom << "claims account"
                           << claimedSender << "; the occupant is the sender";
    g->senderId = nick;
    const SqlQueryResult members = SqlDataManager::instance()->select(
        GroupMemberProxy::TABLE_NAME, {{QStringLiteral("group_id"), QStringLiteral("="), QVariant(g->groupId)}});
    // A failed read must not pass for an empty list: an empty list means the members are not known
    // yet and lets the occupant through.
    if (!members.ok)
        return false;
    const QVariantMap* member = nullptr;
    for (const QVariantMap& m : members.rows)
        if (m.value(QStringLiteral("account_id")).toString() == nick)
            member = &m;
    if (!members.rows.isEmpty() && !member) {
        qCWarning(lcTrace) << "Chat: occupant" << nick << "of" << bareFrom << "is not a member of group"
                           << g->groupId << "; dropped";
        return false;
    }
    // A name only from the member row, or from a claim that is the occupant's own.
    QString stored;
    if (member) {
        stored = member->value(QStringLiteral("full_name")).toString();
        if (stored.isEmpty())
            stored = member->value(QStringLiteral("account_name")).toString();
    }
    // The order is full_name, account_name, the claimed name, then the nickname. If occupant 17
    // has no stored name and the message claims account 42, the name it brings is discarded and
    // "17" is shown.
    if (!stored.isEmpty())
        g->senderName = stored;
    else if (!claimHolds || g->senderName.isEmpty())
        g->senderName = nick;
    return true;
}
