#pragma once

#include "xmpp/XmppRosterItem.h"
#include "xmpp/XmppVCard.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class XmppClient;
class ChatUser;
using ChatUserPtr = std::shared_ptr<ChatUser>;

// One XMPP user: an address, its roster entry and its vCard.
class ChatUser
{
public:
    explicit ChatUser(const QString& jid = QString());

    QString jid() const { return m_jid; }
    void setJid(const QString& jid);
    const std::optional<XmppRosterItem>& rosterItem() const { return m_rosterItem; }
    void setRosterItem(const std::optional<XmppRosterItem>& item);

    XmppVCard vCard;
    bool vCardRequested = false;
    // The name set on the user (from the roster entry when it had none).
    QString name;

    // The vCard's nickname, else the name, else the local part of the address.
    QString displayName() const;
    bool online() const { return m_rosterItem && m_rosterItem->online(); }
    QString show() const { return m_rosterItem ? m_rosterItem->show : QString(); }
    QString status() const { return m_rosterItem ? m_rosterItem->status : QString(); }
    QString vCardName() const { return vCard.fullName; }
    QByteArray photo() const { return vCard.photo; }

    // False when either has no address; else the full addresses compared.
    bool equals(const ChatUser& other) const;
    // On the first call only: asks the connection for the card (cache or request); the
    // card is kept when it arrives.
    void loadVCard(XmppClient* connection);

private:
    QString m_jid;
    std::optional<XmppRosterItem> m_rosterItem;
    std::shared_ptr<QObject> m_listener;
};
