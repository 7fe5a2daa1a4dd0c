#pragma once

#include "chat/connection/ChatUser.h"
#include "chat/connection/LoginCredentials.h"
#include "xmpp/XmppClient.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <optional>

// The chat's XMPP client: one verified-TLS connection (a fresh one after every
// disconnection), its roster and invitations, the keep-alive, the own user and a user per
// roster entry. Error stanzas become error reports; everything else is passed on as it is.
class ChatManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int KEEP_ALIVE_TIME = 30000;

    // Host and port of the XMPP server ("" and 5222 until the owner sets them).
    static QString serverName();
    static void setServerName(const QString& host);
    static quint16 serverPort();
    static void setServerPort(quint16 port);

    explicit ChatManager(QObject* parent = nullptr);
    ~ChatManager() override;

    // The login name split at its last "@" into user name and domain (no "@": all of it
    // is the user name, the host is the domain).
    void connect(const LoginCredentials& credentials, const QString& resource = QStringLiteral("kavro"));
    void disconnect();

    XmppClient* connection() const { return m_client; }
    const QList<ChatUserPtr>& chatUserRoster() const { return m_users; }
    ChatUserPtr currentUser() const { return m_currentUser; }
    const std::optional<XmppStanza>& lastMessage() const { return m_lastMessage; }

    // The keep-alive period; tests shorten it.
    void setKeepAliveTime(int ms);

Q_SIGNALS:
    void connected();
    void disconnected();
    void loggedIn();
    void errorOccurred(const XmppError& error);
    void dataSent(const QString& xml);
    void dataReceived(const QString& xml);
    void presencesReceived(const QList<XmppStanza>& presences);
    void messageReceived(const XmppStanza& message);
    void invitationReceived(const QString& room, const QString& inviter, const QString& reason);
    void rosterLoaded();
    void rosterChanged();

private:
    void setUpConnection();
    void onDisconnected();
    void onLoggedIn();
    void onPresences(const QList<XmppStanza>& presences);
    void onMessage(const XmppStanza& message);
    void rebuildChatUsers();
    void onRosterItemChanged(const XmppRosterItem& item);
    void onRosterItemRemoved(const QString& jid);
    static XmppError errorOf(const XmppStanza& stanza);

    XmppClient* m_client = nullptr;
    QList<ChatUserPtr> m_users;
    QHash<QString, qsizetype> m_userIndex; // case-folded bare address to position
    ChatUserPtr m_currentUser;
    std::optional<XmppStanza> m_lastMessage;
    int m_keepAliveMs = KEEP_ALIVE_TIME;
};
