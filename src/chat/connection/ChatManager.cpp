/*
 * Wraps one XmppClient at a time and turns its signals into the chat's own, keeping a list of
 * users in step with the roster. The list and its index of positions must change together, as
 * lookups trust the stored position. A disconnection throws the client away and wires up a new
 * one, so a pointer from connection() should not be kept across it. User objects are likewise
 * replaced, not updated, when their roster entry changes.
 */
#include "chat/connection/ChatManager.h"

#include "foundation/util/Trace.h"
#include "xmpp/XmppJid.h"

namespace {
// Shared by all managers in the process and copied into the account at connect time; a change does
// not touch a connection already opened.
QString g_serverName;
quint16 g_serverPort = 5222;
} // namespace

QString ChatManager::serverName()
{
    return g_serverName;
}

void ChatManager::setServerName(const QString& host)
{
    g_serverName = host;
}

quint16 ChatManager::serverPort()
{
    return g_serverPort;
}

void ChatManager::setServerPort(quint16 port)
{
    g_serverPort = port;
}

ChatManager::ChatManager(QObject* parent) : QObject(parent)
{
    // Must come first: the next line already reads the client's address.
    setUpConnection();
    m_currentUser = std::make_shared<ChatUser>(m_client->jid());
}

ChatManager::~ChatManager() = default;

void ChatManager::setUpConnection()
{
    // Certificate and host name verification are the client's own (see XmppClient).
    m_client = new XmppClient(this);
    // The period is kept in the manager so that each replacement client gets it too.
    m_client->setKeepAliveInterval(m_keepAliveMs);
    XmppClient* c = m_client;
    // Qualified because the class's own connect() hides the one inherited from QObject.
    QObject::connect(c, &XmppClient::connected, this, &ChatManager::connected);
    QObject::connect(c, &XmppClient::disconnected, this, &ChatManager::onDisconnected);
    QObject::connect(c, &XmppClient::loggedIn, this, &ChatManager::onLoggedIn);
    QObject::connect(c, &XmppClient::errorOccurred, this, &ChatManager::errorOccurred);
    QObject::connect(c, &XmppClient::dataSent, this, &ChatManager::dataSent);
    QObject::connect(c, &XmppClient::dataReceived, this, &ChatManager::dataReceived);
    QObject::connect(c, &XmppClient::presencesReceived, this, &ChatManager::onPresences);
    QObject::connect(c, &XmppClient::messageReceived, this, &ChatManager::onMessage);
    QObject::connect(c, &XmppClient::mucInvitationReceived, this,
                     &ChatManager::invitationReceived);
    QObject::connect(c, &XmppClient::rosterLoaded, this, [this] {
        // Rebuilt before the signal, so its receivers find the new users; rosterChanged is
        // therefore emitted ahead of rosterLoaded.
        rebuildChatUsers();
        Q_EMIT rosterLoaded();
    });
    QObject::connect(c, &XmppClient::rosterItemChanged, this, &ChatManager::onRosterItemChanged);
    QObject::connect(c, &XmppClient::rosterItemRemoved, this, &ChatManager::onRosterItemRemoved);
}

void ChatManager::setKeepAliveTime(int ms)
{
    m_keepAliveMs = ms;
    m_client->setKeepAliveInterval(ms);
}

void ChatManager::connect(const LoginCredentials& credentials, const QString& resource)
{
    XmppAccount account;
    const int at = credentials.username.lastIndexOf(QLatin1Char('@'));
    if (at < 0) {
        account.user = credentials.username;
    } else {
        account.user = credentials.username.left(at);
        account.domain = credentials.username.mid(at + 1);
    }
    account.password = credentials.password;
    account.resource = resource;
    account.host = serverName();
    account.port = serverPort();
    m_client->connectToServer(account);
}

void ChatManager::disconnect()
{
    if (m_client)
        m_client->disconnectFromServer();
    // The users go at once, while the client object stays until it reports its disconnection.
    m_users.clear();
    m_userIndex.clear();
    m_currentUser = std::make_shared<ChatUser>();
}

void ChatManager::onDisconnected()
{
    // Every connection is used once: the next connect runs on a fresh one.
    XmppClient* old = m_client;
    // Cut off first, so that nothing the old client still emits reaches this manager. Deletion is
    // deferred because this slot runs inside one of that client's own signals.
    old->disconnect(this);
    old->deleteLater();
    m_currentUser = std::make_shared<ChatUser>();
    m_users.clear();
    m_userIndex.clear();
    // The new client is in place before the signal, so a receiver may call connect() straight
    // away.
    setUpConnection();
    Q_EMIT disconnected();
}

void ChatManager::onLoggedIn()
{
    m_currentUser = std::make_shared<ChatUser>(m_client->jid());
    m_currentUser->loadVCard(m_client);
    Q_EMIT loggedIn();
}

XmppError ChatManager::errorOf(const XmppStanza& stanza)
{
    XmppError e = stanza.error();
    // The kind lets receivers tell a refused stanza from a failed connection;
    // ConnectionManager::onError relies on it to leave the connection alone.
    e.kind = XmppError::Stanza;
    return e;
}

void ChatManager::onPresences(const QList<XmppStanza>& presences)
{
    if (presences.isEmpty())
        return;
    // Only the first presence is tested; if it is an error, the batch is reported as that error
    // and not passed on.
    if (presences.first().isError()) {
        Q_EMIT errorOccurred(errorOf(presences.first()));
        return;
    }
    // A contact of the roster asking to subscribe is granted and asked back.
    for (const XmppStanza& p : presences) {
        if (p.type() != QLatin1String("subscribe"))
            continue;
        const QString from = XmppJid::bare(p.from());
        // Requests from addresses outside the roster get no answer here, but still reach the
        // receivers of presencesReceived.
        if (!from.isEmpty() && m_client->isInRoster(from)) {
            m_client->sendPresence(from, QStringLiteral("subscribed"));
            m_client->sendPresence(from, QStringLiteral("subscribe"));
        }
    }
    Q_EMIT presencesReceived(presences);
}

void ChatManager::onMessage(const XmppStanza& message)
{
    // Stored before the error test, so lastMessage() can return an error stanza.
    m_lastMessage = message;
    if (message.isError()) {
        Q_EMIT errorOccurred(errorOf(message));
        return;
    }
    Q_EMIT messageReceived(message);
}

void ChatManager::rebuildChatUsers()
{
    QList<ChatUserPtr> users;
    for (const XmppRosterItem& item : m_client->roster()) {
        auto u = std::make_shared<ChatUser>(item.jid);
        u->setRosterItem(item);
        u->loadVCard(m_client);
        users << u;
    }
    m_users = users;
    m_userIndex.clear();
    // Folding the case makes "Anna@Host" and "anna@host" the same key; every lookup must build its
    // key this way.
    for (qsizetype i = 0; i < m_users.size(); ++i)
        m_userIndex.insert(XmppJid::bare(m_users.at(i)->jid()).toCaseFolded(), i);
    Q_EMIT rosterChanged();
}

// A push changes one user, whatever the roster's length.
void ChatManager::onRosterItemChanged(const XmppRosterItem& item)
{
    // A fresh object takes the old one's place, so holders of the earlier pointer keep the earlier
    // state.
    auto u = std::make_shared<ChatUser>(item.jid);
    u->setRosterItem(item);
    u->loadVCard(m_client);
    const QString key = XmppJid::bare(item.jid).toCaseFolded();
    const qsizetype i = m_userIndex.value(key, -1);
    if (i >= 0) {
        m_users[i] = u;
    } else {
        m_userIndex.insert(key, m_users.size());
        m_users << u;
    }
    Q_EMIT rosterChanged();
}

void ChatManager::onRosterItemRemoved(const QString& jid)
{
    const auto it = m_userIndex.constFind(XmppJid::bare(jid).toCaseFolded());
    if (it == m_userIndex.cend())
        return;
    // The position is copied out because erasing the entry invalidates the iterator.
    const qsizetype i = *it;
    m_userIndex.erase(it);
    const qsizetype last = m_users.size() - 1;
    if (i != last) {
        // Moving the last user into the gap avoids renumbering the rest: removing A from [A, B, C]
        // leaves [C, B], and only C's position is rewritten. The list order is therefore not
        // stable.
        m_users.swapItemsAt(i, last);
        m_userIndex.insert(XmppJid::bare(m_users.at(i)->jid()).toCaseFolded(), i);
    }
    m_users.removeLast();
    Q_EMIT rosterChanged();
}
