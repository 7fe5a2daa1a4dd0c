#pragma once

#include "chat/connection/ChatManager.h"
#include "chat/models/FriendModel.h"
#include "foundation/event/EventDispatcher.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>

class MorikLoginEvent;
class MorikUserManager;

// The one owner of the social chat's XMPP connection: connects with the stored chat
// account, reconnects every 10 s after a loss (renewing the chat login first), turns
// presences and messages into the chat's events and stored rows, and sends messages.
//
// Senders are taken from the address the server stamps ("from"), never from the children
// a peer writes: a claimed from_account_id that belongs to another address is ignored,
// a group message counts only from the group's own address, and the forced logout only
// from the server's own domain.
class ConnectionManager : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr int DELAY_RECONNECTION = 10000;

    static ConnectionManager* getInstance();
    // A manager of its own (tests), on the given account manager (the shared one when none).
    explicit ConnectionManager(MorikUserManager* accounts = nullptr, QObject* parent = nullptr);
    ~ConnectionManager() override;

    ChatManager* chatManager() const { return m_chatManager; }
    bool connecting() const { return m_connecting; }
    QTimer* reconnectTimer() const { return m_reconnectTimer.get(); }
    // The reconnect period; tests shorten it.
    void setReconnectDelay(int ms) { m_reconnectDelay = ms; }

    void reconnect();
    void disconnect();
    bool sendMessage(const QString& to, bool isGroup = false, const QString& body = QString(),
                     const QString& messageId = QString());
    static QString generateMessageID();

    // Group rooms (ConnectionManagerGroups.cpp): joined under the own account id, on this
    // connection only (a new connection joins every stored group again).
    void joinGroup(const QString& address);
    void leaveGroup(const QString& address);
    void joinGroups();
    bool isGroupRoom(const QString& bareAddress) const;

private:
    // Reports of the wrapper (ConnectionManager.cpp)
    void onConnected();
    void onDisconnected();
    void onError(const XmppError& error);
    void onLoggedIn();
    void onDataReceived(const QString& xml);

    // Reconnect timer (ConnectionManagerReconnect.cpp)
    void startReconnectTimer();
    void stopReconnectTimer();
    void onReconnectTick();
    void onTimerLoggedIn(const MorikLoginEvent& event);
    void onTimerLoginFailed(const MorikLoginEvent& event);
    void dropLoginHandlers();

    // Incoming stanzas (ConnectionManagerStanzas.cpp)
    void onPresences(const QList<XmppStanza>& presences);
    void onMessage(const XmppStanza& message);
    void handleInvitation(const XmppStanza& message);
    void handleChatMessage(const XmppStanza& message);
    // Obeyed only from the server itself (its domain, or no sender); false otherwise.
    bool forcedLogout(const XmppStanza& stanza, const QString& text);
    // The sender's account id checked against its stamped address; empty when refused.
    QString checkedSenderId(const QString& bareFrom, const QString& claimedId) const;

    QString roomNickname() const;
    // A group message: its group by the room it came from, its sender the occupant the room
    // stamps (the nickname, the member's account id), which must be one of the group's
    // members when the client knows them. False when it is not stored: an own echo, no
    // occupant, a room of no stored group, or a sender who is not a member.
    struct GroupSender
    {
        QString groupId, senderId, senderName, room;
    };
    bool groupSender(const XmppStanza& message, const QString& ownId, GroupSender* out) const;

    QPointer<MorikUserManager> m_accounts;
    QSet<QString> m_rooms;
    ChatManager* m_chatManager;
    std::unique_ptr<QTimer> m_reconnectTimer;
    bool m_connecting = false;
    int m_reconnectDelay = DELAY_RECONNECTION;
};
