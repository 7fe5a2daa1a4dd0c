// The group rooms on the chat server's multi-user chat: every stored group is joined after
// login (and a new one when it is made), under the own account id as the nickname, so that
// the room's messages reach this client; leaving a group leaves its room.
#include "chat/connection/ConnectionManager.h"

#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/GroupProxy.h"
#include "foundation/util/Trace.h"
#include "xmpp/XmppJid.h"
#include "xmpp/XmppNamespaces.h"

namespace {
const QString MucNs = QStringLiteral("http://jabber.org/protocol/muc");
}

QString ConnectionManager::roomNickname() const
{
    const FriendModelPtr own = m_accounts ? m_accounts->getMorikUser() : nullptr;
    return own ? FriendModel::text(own->account_id) : QString();
}

bool ConnectionManager::isGroupRoom(const QString& bareAddress) const
{
    for (const QString& room : m_rooms)
        if (XmppJid::sameAddress(room, bareAddress))
            return true;
    return false;
}

void ConnectionManager::joinGroup(const QString& address)
{
    XmppClient* c = m_chatManager->connection();
    const QString nick = roomNickname();
    const QString room = XmppJid::bare(address);
    if (!c || !c->isLoggedIn() || nick.isEmpty() || room.isEmpty() || isGroupRoom(room))
        return;
    XmppElement presence(QStringLiteral("presence"), XmppNs::Client);
    presence.setAttribute(QStringLiteral("to"), room + QLatin1Char('/') + nick);
    // The stored rows are the history; the room's own copy would show them twice.
    XmppElement x(QStringLiteral("x"), MucNs);
    XmppElement history(QStringLiteral("history"), MucNs);
    history.setAttribute(QStringLiteral("maxstanzas"), QStringLiteral("0"));
    x.appendChild(history);
    presence.appendChild(x);
    if (c->sendStanza(presence))
        m_rooms.insert(room);
}

void ConnectionManager::leaveGroup(const QString& address)
{
    const QString room = XmppJid::bare(address);
    XmppClient* c = m_chatManager->connection();
    if (!isGroupRoom(room))
        return;
    m_rooms.remove(room);
    if (!c || !c->isLoggedIn())
        return;
    XmppElement presence(QStringLiteral("presence"), XmppNs::Client);
    presence.setAttribute(QStringLiteral("to"), room + QLatin1Char('/') + roomNickname());
    presence.setAttribute(QStringLiteral("type"), QStringLiteral("unavailable"));
    c->sendStanza(presence);
}

void ConnectionManager::joinGroups()
{
    if (!SqlDataManager::instance()->isOpen())
        return;
    const SqlQueryResult rows = SqlDataManager::instance()->select(GroupProxy::TABLE_NAME);
    if (!rows.ok)
        return;
    for (const QVariantMap& row : rows.rows)
        joinGroup(row.value(QStringLiteral("account_service_name")).toString());
}
