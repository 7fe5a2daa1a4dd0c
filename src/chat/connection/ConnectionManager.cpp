/*
 * Connects the stored chat account through a ChatManager and reacts to what that reports.
 * Disconnections and connection errors start the reconnect timer, a successful connection stops
 * it, and error stanzas leave it alone. The connecting flag is raised at the start of an attempt
 * and lowered by every outcome, including the early returns. Once logged in, the groups are joined
 * anew and listeners are told.
 */
#include "chat/connection/ConnectionManager.h"

#include "chat/config/APIService.h"
#include "chat/connection/ExtGroupID.h"
#include "chat/events/MorikConnectionEvent.h"
#include "chat/events/MorikLoginEvent.h"
#include "chat/manager/MorikUserManager.h"
#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

#include <QDateTime>
#include <QRegularExpression>

ConnectionManager* ConnectionManager::getInstance()
{
    // Created on the first call and not deleted here, so the pointer stays usable for the rest of
    // the process.
    static ConnectionManager* instance = new ConnectionManager(MorikUserManager::getInstance());
    return instance;
}

ConnectionManager::ConnectionManager(MorikUserManager* accounts, QObject* parent)
    : QObject(parent), m_accounts(accounts ? accounts : MorikUserManager::getInstance())
{
    ExtGroupID::enable();
    // Set from the settings now and again before each attempt in reconnect().
    ChatManager::setServerName(APIService::SERVER_CHAT_URL());
    ChatManager::setServerPort(APIService::SERVER_CHAT_PORT());
    m_chatManager = new ChatManager(this);
    ChatManager* w = m_chatManager;
    QObject::connect(w, &ChatManager::disconnected, this, &ConnectionManager::onDisconnected);
    QObject::connect(w, &ChatManager::connected, this, &ConnectionManager::onConnected);
    QObject::connect(w, &ChatManager::loggedIn, this, &ConnectionManager::onLoggedIn);
    QObject::connect(w, &ChatManager::errorOccurred, this, &ConnectionManager::onError);
    QObject::connect(w, &ChatManager::dataReceived, this, &ConnectionManager::onDataReceived);
    QObject::connect(w, &ChatManager::presencesReceived, this, &ConnectionManager::onPresences);
    QObject::connect(w, &ChatManager::messageReceived, this, &ConnectionManager::onMessage);
}

ConnectionManager::~ConnectionManager()
{
    dropLoginHandlers();
}

void ConnectionManager::reconnect()
{
    m_connecting = true;
    const FriendModelPtr account = m_accounts->getMorikUser();
    // Without an account there is nothing to connect; a later renewed login must still
    // be able to reconnect, so the flag does not stay set.
    if (!account) {
        m_connecting = false;
        qCInfo(lcTrace) << "Chat: no stored chat account, nothing to connect";
        return;
    }
    const QString login = FriendModel::text(account->account_service_name);
    if (login.isEmpty()) {
        m_connecting = false;
        qCWarning(lcTrace) << "Chat: the stored chat account has no chat address";
        return;
    }
    QString resource = FriendModel::text(account->device_id);
    // With no device id the current time in milliseconds serves as the resource, so it differs
    // from one attempt to the next.
    if (resource.isEmpty())
        resource = QString::number(QDateTime::currentMSecsSinceEpoch());
    // Sent before the connection is started, so listeners hear of the attempt ahead of its result.
    dispatchEvent(MorikConnectionEvent(MorikConnectionEvent::ON_CONNECTING));
    // The server may have moved since the manager was made.
    ChatManager::setServerName(APIService::SERVER_CHAT_URL());
    ChatManager::setServerPort(APIService::SERVER_CHAT_PORT());
    m_chatManager->connect(LoginCredentials(login, FriendModel::text(account->password)),
                           resource);
}

void ConnectionManager::disconnect()
{
    m_chatManager->disconnect();
}

bool ConnectionManager::sendMessage(const QString& to, bool isGroup, const QString& body,
                                    const QString& messageId)
{
    if (body.isEmpty())
        return false;
    XmppClient* c = m_chatManager->connection();
    // Nothing is queued while logged out: false tells the caller that the message was not sent and
    // that resending is up to them.
    if (!c || !c->isLoggedIn())
        return false;
    // An empty string from the client counts as a failed send.
    return !c->sendMessage(to, isGroup ? QStringLiteral("groupchat") : QStringLiteral("chat"),
                           body, messageId)
                .isEmpty();
}

QString ConnectionManager::generateMessageID()
{
    return XmppClient::nextId();
}

void ConnectionManager::onConnected()
{
    // The transport is up but login is still to come; the rooms and the ON_CONNECTED event wait
    // for onLoggedIn.
    m_connecting = false;
    stopReconnectTimer();
}

void ConnectionManager::onDisconnected()
{
    m_connecting = false;
    startReconnectTimer();
}

void ConnectionManager::onError(const XmppError& error)
{
    // Lowered for stanza errors too, before the kind is looked at.
    m_connecting = false;
    // A bounced message or an error presence leaves the connection working: reported,
    // but no reason to reconnect.
    if (error.kind == XmppError::Stanza) {
        qCWarning(lcTrace) << "Chat: error stanza:" << error.condition << error.message
                           << error.type << error.code;
        return;
    }
    qCWarning(lcTrace) << "Chat: connection error:" << error.condition << error.message;
    startReconnectTimer();
}

void ConnectionManager::onLoggedIn()
{
    m_connecting = false;
    // The rooms belong to the previous session, so they are forgotten before joining; clearing
    // afterwards would lose what the join recorded.
    m_rooms.clear();
    joinGroups();
    dispatchEvent(MorikConnectionEvent(MorikConnectionEvent::ON_CONNECTED));
}

void ConnectionManager::onDataReceived(const QString& xml)
{
    // Messages and presences carry bodies, names and invitations: only their kind and
    // size reach the trace unless bodies are traced on purpose.
    if (Settings::instance().value(QStringLiteral("chat/xmpp_trace_bodies")) ==
        QLatin1String("true")) {
        qCDebug(lcTrace) << "XMPP in:" << xml;
        return;
    }
    // Takes the name of the opening tag, prefix included: "<message to=..." gives "message",
    // "<stream:features>" gives "stream:features". Text that does not begin with a tag gives an
    // empty name and is traced by the last branch, cut to 2000 characters.
    static const QRegularExpression tag(QStringLiteral("^<([A-Za-z:]+)"));
    const auto m = tag.match(xml);
    const QString name = m.hasMatch() ? m.captured(1) : QString();
    if (name == QLatin1String("message") || name == QLatin1String("presence"))
        qCDebug(lcTrace) << "XMPP in: <" << name << "> of" << xml.size() << "characters";
    else
        qCDebug(lcTrace) << "XMPP in:" << xml.left(2000);
}
