#pragma once

// XMPP client connection (RFC 6120/6121) on the application's one event loop.
//
// Use:
//   XmppClient c;
//   connect(&c, &XmppClient::loggedIn, ...);            // and the other reports below
//   c.connectToServer({user, password, domain, resource, host, port});
//   c.sendMessage(to, "chat", body);                     // only once logged in
//   c.disconnectFromServer();
//
// What a connection does by itself:
// - opens the stream to the domain (the host when no domain is given), upgrades it with
//   STARTTLS and verifies the server's certificate against the domain (system CAs plus the
//   PEM file of setting "chat/xmpp_ca_file"). A server that offers no STARTTLS, or a
//   certificate that fails, ends the connection with an error; no credentials are sent;
// - authenticates with SCRAM-SHA-256, SCRAM-SHA-1 or PLAIN (always inside TLS), binds the
//   given resource, opens a session when the server requires one; then reports loggedIn;
// - fetches the roster, then announces presence (status "Online", priority 5);
//   acknowledges roster pushes; answers server pings; answers other iq get/set with
//   service-unavailable;
// - pings the domain every keepAliveInterval() ms while logged in (30000 by default,
//   setting "chat/xmpp_keepalive_ms"); a ping still unanswered at the next one ends the
//   connection with error "connection-timeout";
// - ends the connection with error "connection-timeout" when the server, up to the login,
//   answers nothing for connectTimeout() ms (20000 by default, setting
//   "chat/xmpp_connect_timeout_ms"): no TCP connection, no stream header, no next step;
// - caps every stanza (setting "chat/xmpp_max_stanza_bytes", 512 KiB by default).
//
// Reports, in order: connected (stream open), loggedIn, ...; on the end of a connection
// errorOccurred (when it ended by an error) and then disconnected, once. Error stanzas are
// not errors of the connection: messages and presences of type "error" arrive as
// messageReceived/presencesReceived like any other (XmppStanza::error() reads them).
// dataSent/dataReceived carry the XML of each stanza for the trace, with SASL payloads
// masked and message bodies masked unless setting "chat/xmpp_trace_bodies" is "true".
//
// A connectToServer while a connection is open drops the old socket without a report.
// Do not delete the client inside one of its reports; use deleteLater().

#include "xmpp/XmppAccount.h"
#include "xmpp/XmppElement.h"
#include "xmpp/XmppError.h"
#include "xmpp/XmppRosterItem.h"
#include "xmpp/XmppStanza.h"
#include "xmpp/XmppStreamParser.h"
#include "xmpp/XmppVCard.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QSslSocket;
class SaslClient;

class XmppClient : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Disconnected,
        Connecting,
        Negotiating,
        LoggedIn
    };
    using ReplyHandler = std::function<void(const XmppStanza& reply)>;

    explicit XmppClient(QObject* parent = nullptr);
    ~XmppClient() override;

    void connectToServer(const XmppAccount& account);
    // Closes the stream and the socket; reports disconnected when a connection was open.
    void disconnectFromServer();

    State state() const { return m_state; }
    bool isLoggedIn() const { return m_state == State::LoggedIn; }
    // The bound full address, empty before binding.
    QString jid() const { return m_jid; }
    QString domain() const { return m_domain; }

    // The run-wide stanza id counter, shared by every connection: prefix + decimal,
    // starting at 1 in each run.
    static QString nextId(const QString& prefix = QString());

    // A message of type "chat", "groupchat", ... with one body. Without an id it takes
    // "m_" + the counter. Returns the id, or an empty text when not logged in (nothing is
    // sent and nothing is queued).
    QString sendMessage(const QString& to, const QString& type, const QString& body,
                        const QString& id = QString());
    // A presence of a type ("subscribe", "subscribed", "unsubscribe", "unsubscribed") to an
    // address. False when not logged in.
    bool sendPresence(const QString& to, const QString& type);
    // An iq; the reply (result or error) from the addressee goes to onReply. Returns its id.
    QString sendIq(XmppElement iq, ReplyHandler onReply);
    // Any stanza as it is (message, presence, iq) once logged in.
    bool sendStanza(const XmppElement& stanza);
    // An XEP-0199 ping to the domain; returns its id, empty when not logged in.
    QString sendPing();

    // The card of a bare address (empty: the own one): from the cache when it is there,
    // else one request while logged in (one at a time per address). vCardReceived follows,
    // always asynchronously; a missing card arrives empty.
    void requestVCard(const QString& jid = QString());
    std::optional<XmppVCard> cachedVCard(const QString& jid) const;

    const QList<XmppRosterItem>& roster() const { return m_roster; }
    std::optional<XmppRosterItem> rosterItem(const QString& jid) const;
    bool isInRoster(const QString& jid) const { return rosterItem(jid).has_value(); }

    int keepAliveInterval() const { return m_keepAliveMs; }
    // 0 switches the keep-alive off.
    void setKeepAliveInterval(int ms);
    int connectTimeout() const { return m_connectTimeoutMs; }
    void setConnectTimeout(int ms) { m_connectTimeoutMs = qMax(1, ms); }

Q_SIGNALS:
    void connected();
    void disconnected();
    void loggedIn();
    void errorOccurred(const XmppError& error);
    void dataSent(const QString& xml);
    void dataReceived(const QString& xml);
    // Presences received within 1 ms of each other, in arrival order.
    void presencesReceived(const QList<XmppStanza>& presences);
    void messageReceived(const XmppStanza& message);
    // A mediated multi-user-chat invitation (muc#user <invite/>).
    void mucInvitationReceived(const QString& room, const QString& inviter, const QString& reason);
    void rosterLoaded();
    void rosterItemChanged(const XmppRosterItem& item);
    void rosterItemRemoved(const QString& jid);
    void rosterPresenceChanged(const XmppRosterItem& item);
    void vCardReceived(const QString& jid, const XmppVCard& card);

private:
    enum class Step
    {
        None,
        StreamHeader,
        StartTls,
        Tls,
        Sasl,
        Bind,
        Session
    };
    struct Pending
    {
        QString to;
        ReplyHandler handler;
    };

    // Transport (XmppClient.cpp)
    void onSocketConnected();
    void onSocketEncrypted();
    void onSocketReadyRead();
    void onSocketLost();
    void onKeepAlive();
    void timedOut(const QString& what);
    void write(const XmppElement& element);
    void writeRaw(const QByteArray& data);
    void openStream();
    void restartStream();
    void handleItem(const XmppStreamParser::Item& item);
    void fail(XmppError::Kind kind, const QString& condition, const QString& message,
              const QString& streamCondition = QString());
    void teardown(const std::optional<XmppError>& error, bool closeStream);
    void dropSocket(bool closeStream);
    QString traceText(const XmppElement& element) const;

    // Negotiation (XmppClientLogin.cpp)
    void handleFeatures(const XmppElement& features);
    void handleNegotiation(const XmppElement& element);
    void startSasl(const XmppElement& mechanisms);
    void bindResource();
    void startSession();
    void enterLoggedIn();

    // Stanzas (XmppClientStanzas.cpp)
    void handleStanza(const XmppElement& element);
    void handleIq(const XmppStanza& iq);
    void handlePresence(const XmppStanza& presence);
    void handleMessage(const XmppStanza& message);
    void handleRosterPush(const XmppStanza& iq);
    QString trackIq(XmppElement iq, ReplyHandler onReply);
    void replyError(const XmppStanza& iq, const QString& type, const QString& condition);
    bool expectedReplySender(const QString& from, const QString& to) const;
    void flushPresences();
    void fetchRoster();
    void updateRosterPresence(const XmppStanza& presence);
    // The roster's position of a bare address, -1 when it is not there (constant time).
    qsizetype rosterIndex(const QString& jid) const;
    void reindexRoster();
    void scheduleRead();

    QSslSocket* m_socket = nullptr;
    XmppStreamParser m_parser;
    XmppAccount m_account;
    QString m_domain;
    QString m_jid;
    State m_state = State::Disconnected;
    Step m_step = Step::None;
    bool m_streamOpenedOnce = false;
    bool m_authenticated = false;
    bool m_sessionRequired = false;
    bool m_saslVerified = false;
    bool m_traceBodies = false;
    quint64 m_generation = 0;
    quint64 m_parserEpoch = 0;
    QString m_tlsErrors;
    std::unique_ptr<SaslClient> m_sasl;

    QHash<QString, Pending> m_pending;
    QString m_pendingPing;
    QList<XmppRosterItem> m_roster;
    QHash<QString, qsizetype> m_rosterIndex; // case-folded bare address to position
    bool m_readScheduled = false;
    QHash<QString, XmppVCard> m_vcards;
    QSet<QString> m_vcardsAsked;
    QList<XmppStanza> m_presenceBatch;
    QTimer m_presenceTimer;
    QTimer m_keepAlive;
    int m_keepAliveMs = 30000;
    QTimer m_negotiationWatch; // up to the login: restarted by every answer
    int m_connectTimeoutMs = 20000;
};
