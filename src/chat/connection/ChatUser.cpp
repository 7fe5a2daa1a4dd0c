/*
 * Combines an address, a roster entry and a vCard into one user. The address set on the user wins
 * over the entry's, which is rewritten to its bare form; only a user without an address takes the
 * entry's. The card comes from the connection's cache at once, or later through a signal.
 */
#include "chat/connection/ChatUser.h"

#include "xmpp/XmppClient.h"
#include "xmpp/XmppJid.h"

ChatUser::ChatUser(const QString& jid) : m_jid(jid) {}

void ChatUser::setJid(const QString& jid)
{
    m_jid = jid;
    if (m_rosterItem)
        m_rosterItem->jid = XmppJid::bare(jid);
}

void ChatUser::setRosterItem(const std::optional<XmppRosterItem>& item)
{
    m_rosterItem = item;
    if (!m_rosterItem)
        return;
    if (!m_jid.isEmpty())
        m_rosterItem->jid = XmppJid::bare(m_jid);
    else
        m_jid = m_rosterItem->jid;
    // A name already set is kept, even when the roster has another.
    if (name.isEmpty())
        name = m_rosterItem->name;
}

QString ChatUser::displayName() const
{
    if (!vCard.nickname.isEmpty())
        return vCard.nickname;
    if (!name.isEmpty())
        return name;
    return XmppJid::local(m_jid);
}

bool ChatUser::equals(const ChatUser& other) const
{
    if (m_jid.isEmpty() || other.m_jid.isEmpty())
        return false;
    return m_jid == other.m_jid;
}

void ChatUser::loadVCard(XmppClient* connection)
{
    if (vCardRequested || !connection)
        return;
    vCardRequested = true;
    const QString bare = XmppJid::bare(m_jid);
    if (auto cached = connection->cachedVCard(bare)) {
        vCard = *cached;
        return;
    }
    // The listener lives as long as this user.
    m_listener = std::make_shared<QObject>();
    QObject::connect(connection, &XmppClient::vCardReceived, m_listener.get(),
                     [this, bare](const QString& jid, const XmppVCard& card) {
                         // The signal is not specific to this request, so cards for other
                         // addresses are filtered out.
                         if (XmppJid::sameAddress(jid, bare))
                             vCard = card;
                     });
    connection->requestVCard(bare);
}
