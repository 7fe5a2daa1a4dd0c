/*
 * Runs a local prosody server with known accounts and gives the chat's own classes something real
 * to connect to. The order is fixed: the server starts and its port goes into the settings, a
 * database is opened, an account is stored, and then a connection manager can log in. Peers
 * connect as independent clients and send stanzas built by the helpers here. What the manager
 * makes of them is seen in two places: the events it dispatches, flattened to text lines, and the
 * rows in the message table. Settings and the SQL manager are process-wide singletons, so each
 * setup replaces what the one before left there.
 */
#pragma once

#include "ClientProbe.h"
#include "ProsodyFixture.h"
#include "chat/connection/ConnectionManager.h"
#include "chat/events/ChatMessageEvent.h"
#include "chat/events/MorikConnectionEvent.h"
#include "chat/events/MorikLoginEvent.h"
#include "chat/events/MorikPresenceEvent.h"
#include "chat/manager/MemoryIntegerStore.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/models/ChatMessageBodyModel.h"
#include "chat/proxy/local/ChatSchema.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "foundation/services/Settings.h"
#include "xmpp/XmppNamespaces.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The chat's connection against a real prosody: accounts "ana" (chat account id 1001, the
// client under test), "ben" (1002) and "carol" (1003) as peers, a real SQLite file.
namespace chatconn {

// Registration, peer logins and the stored chat account all derive the password here, so a user
// name is enough to log in: "ana" gives "pw-ana".
inline QString pw(const QString& user)
{
    return QStringLiteral("pw-") + user;
}

// Registers the accounts (each with pw(user)), starts the server and points the chat's XMPP
// settings at it; the server's error text when that fails.
inline QString startServer(ProsodyFixture& server, const QStringList& users)
{
    // Stops at the first account that fails. Callers take an empty string as success, so both
    // failure paths hand back the server's error text.
    for (const QString& u : users)
        if (!server.registerUser(u, QStringLiteral("localhost"), pw(u)))
            return server.error();
    if (!server.start())
        return server.error();
    // Written after start(), so that the port read below is that of the running server. The
    // certificate file must be set too, for the client to verify the server's certificate.
    Settings& s = Settings::instance();
    s.set(QStringLiteral("chat/xmpp_ca_file"), server.caFile());
    s.set(QStringLiteral("chat/xmpp_host"), QStringLiteral("127.0.0.1"));
    s.set(QStringLiteral("chat/xmpp_port"), QString::number(server.port()));
    return {};
}

// A peer account logged in, its roster loaded (so its presence is out).
inline std::unique_ptr<ClientProbe> peer(quint16 port, const QString& user)
{
    // A failed login is logged but the probe is still returned, so a test notices it later, when
    // one of its own waits runs out.
    auto p = std::make_unique<ClientProbe>();
    p->connectTo(port, user, pw(user));
    if (!p->waitFor(QStringLiteral("loggedIn")))
        qWarning() << "login of" << user << "failed:" << p->order;
    (void)QTest::qWaitFor([&] { return p->rosterLoads > 0; }, 5000);
    // The result of the roster wait is dropped on purpose: after 5 seconds the probe is returned
    // whether or not a roster came.
    return p;
}

// The child carries the client namespace like its parent stanza, which is how XMPP writes elements
// such as body.
inline XmppElement plain(const QString& name, const QString& text)
{
    return XmppElement(name, XmppNs::Client).appendText(text);
}

using Children = QList<QPair<QString, QString>>;

// An empty type or id leaves the attribute out instead of writing it empty. That matters for
// presence, where a missing type means "available", and for messages, where tests need one without
// an id.
inline XmppElement stanza(const QString& kind, const QString& to, const QString& type,
                          const QString& id, const Children& children)
{
    XmppElement e(kind, XmppNs::Client);
    e.setAttribute(QStringLiteral("to"), to);
    if (!type.isEmpty())
        e.setAttribute(QStringLiteral("type"), type);
    if (!id.isEmpty())
        e.setAttribute(QStringLiteral("id"), id);
    for (const auto& [name, text] : children)
        e.appendChild(plain(name, text));
    return e;
}

// A chat message as the chat server delivers it: the body document and its plain children.
inline XmppElement chatMessage(const QString& to, const QString& id, const QString& text,
                               const Children& children, const QString& type = QStringLiteral("chat"))
{
    // The children are held back here so that the body comes first and they follow it.
    XmppElement e = stanza(QStringLiteral("message"), to, type, id, {});
    // The body document goes in as text, not as child elements, so the receiver has to parse it a
    // second time.
    e.appendChild(plain(QStringLiteral("body"),
                        ChatMessageBodyModel::makeText(id, text)->toXML()));
    for (const auto& [name, value] : children)
        e.appendChild(plain(name, value));
    return e;
}

// What the sender says about itself. Nothing ties these values to the account that sends them,
// which the tests use to claim someone else's id.
inline Children from(const QString& id, const QString& name)
{
    return {{QStringLiteral("from_account_id"), id}, {QStringLiteral("from_account_name"), name}};
}

// Sorted by ascending id because tests index the rows by position and compare them with the order
// of sending.
inline QList<QVariantMap> storedMessages()
{
    return SqlDataManager::instance()->select(QStringLiteral("ChatMessages"), {}, {QStringLiteral("id ASC")}).rows;
}

// What a connection manager dispatched, as "type|field|field..." lines.
struct Events
{
    // The listeners capture this object's address, so it must stay where it was built and not be
    // copied or moved.
    explicit Events(ConnectionManager& m)
    {
        m.addEventListener(MorikConnectionEvent::ON_CONNECTING,
                           [this](const Event& e) { all << e.type(); });
        m.addEventListener(MorikConnectionEvent::ON_CONNECTED,
                           [this](const Event& e) { all << e.type(); });
        m.addEventListener(MorikPresenceEvent::onNewInvitation, [this](const Event& e) {
            // The cast is unchecked and relies on the manager dispatching this event class under
            // this event name.
            const auto& p = static_cast<const MorikPresenceEvent&>(e);
            // Empty fields keep their bars, so positions stay fixed: a request without id, name
            // and invitation id reads "|carol@localhost|||typeFriendRequest".
            presences << QStringList{p.accountID, p.accountServiceName, p.accountName,
                                     p.invitationId, p.presenceType}
                             .join(QLatin1Char('|'));
        });
        m.addEventListener(MorikPresenceEvent::onGroupInvitation, [this](const Event& e) {
            const auto& p = static_cast<const MorikPresenceEvent&>(e);
            groups << QStringList{p.groupID, p.groupName, p.accountName, p.accountID,
                                  p.invitationId, p.invitationType}
                          .join(QLatin1Char('|'));
        });
        m.addEventListener(ChatMessageEvent::onNewMessage, [this](const Event& e) {
            const auto& c = static_cast<const ChatMessageEvent&>(e);
            // The room's kind is spelled out and the text is decoded from the body, giving for
            // example "1002|Ben|ben@localhost|chat|two".
            messages << QStringList{c.accountID, c.accountName, c.roomID,
                                    c.isGroupChat ? QStringLiteral("group") : QStringLiteral("chat"),
                                    c.chatMessageBody->decodedText()}
                            .join(QLatin1Char('|'));
        });
        m.addEventListener(MorikLoginEvent::ON_LOGIN_OTHER_DEVICE, [this](const Event& e) {
            logouts << static_cast<const MorikLoginEvent&>(e).message;
        });
    }
    void clear()
    {
        all.clear();
        presences.clear();
        groups.clear();
        messages.clear();
        logouts.clear();
    }
    // Despite its name, "all" receives just the connecting and connected events; the other kinds
    // go to their own lists.
    QStringList all, presences, groups, messages, logouts;
};

// A fresh chat database in its own folder.
struct Database
{
    QTemporaryDir dir;
    Database()
    {
        SqlDataManager* db = SqlDataManager::instance();
        // Folder and version store have to be in place before the database is opened, and the
        // tables are set up on the open database. The new version store keeps a schema version
        // from an earlier database out of this one.
        db->setDocumentsFolder(dir.path());
        db->setVersionStore(std::make_shared<MemoryIntegerStore>());
        db->connectDataBase(QStringLiteral("com.example.chatconn"));
        ChatSchema::setUp();
    }
    QString file() const { return dir.filePath(QStringLiteral("com.example.chatconn.db")); }
};

// The device id becomes the resource of the login address, so the default "7" makes ana log in as
// "ana@localhost/7".
inline void storeAccount(MorikUserManager& m, const QString& user, const QString& id,
                         const QString& deviceId = QStringLiteral("7"))
{
    auto a = std::make_shared<FriendModel>();
    a->account_service_name = user + QStringLiteral("@localhost");
    a->account_id = id;
    a->account_name = user;
    a->device_id = deviceId;
    a->password = pw(user);
    m.saveMorikUser(a);
}

// Links an account id to an address in the local database. It does not touch the server's roster,
// so a stored friend need not be a roster contact.
inline void storeFriend(const QString& user, const QString& id)
{
    FriendProxy f;
    f.account_id = id;
    f.account_service_name = user + QStringLiteral("@localhost");
    f.account_name = user;
    f.save();
}

inline void storeGroup(const QString& id, const QString& address)
{
    GroupProxy g;
    g.group_id = id;
    g.account_service_name = address;
    g.group_title = QStringLiteral("Group ") + id;
    g.save();
}

} // namespace chatconn
