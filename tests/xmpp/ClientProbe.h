/*
 * Records what an XmppClient reports in plain lists, so that a test can start a connection and
 * then check which reports came and in what order. The constructor wires the signals, connectTo
 * starts the attempt, and the wait helpers run the event loop until a name turns up in the order
 * list. Nothing is cleared between connections, so waiting for a name that was already recorded
 * returns at once.
 */
#pragma once

#include "xmpp/XmppClient.h"

#include <QTest>

// One client under test with everything it reported.
class ClientProbe
{
public:
    // The lambdas capture this and fill the members, so the probe has to stay at one address while
    // the client can emit.
    explicit ClientProbe(int keepAliveMs = 0)
    {
        client.setKeepAliveInterval(keepAliveMs);
        QObject::connect(&client, &XmppClient::connected,
                         [this] { order << QStringLiteral("connected"); });
        QObject::connect(&client, &XmppClient::loggedIn,
                         [this] { order << QStringLiteral("loggedIn"); });
        QObject::connect(&client, &XmppClient::disconnected,
                         [this] { order << QStringLiteral("disconnected"); });
        // Each "error" in order has its details at the same position among errors.
        QObject::connect(&client, &XmppClient::errorOccurred, [this](const XmppError& e) {
            order << QStringLiteral("error");
            errors << e;
        });
        QObject::connect(&client, &XmppClient::dataSent, [this](const QString& x) { sent << x; });
        QObject::connect(&client, &XmppClient::dataReceived,
                         [this](const QString& x) { received << x; });
        QObject::connect(&client, &XmppClient::presencesReceived,
                         [this](const QList<XmppStanza>& p) { presenceBatches << p; });
        QObject::connect(&client, &XmppClient::messageReceived,
                         [this](const XmppStanza& m) { messages << m; });
        QObject::connect(&client, &XmppClient::rosterLoaded, [this] { ++rosterLoads; });
        QObject::connect(&client, &XmppClient::rosterItemChanged,
                         [this](const XmppRosterItem& i) { rosterChanges << i; });
        QObject::connect(
            &client, &XmppClient::vCardReceived,
            [this](const QString& jid, const XmppVCard& v) { vcards << qMakePair(jid, v); });
        QObject::connect(&client, &XmppClient::mucInvitationReceived,
                         [this](const QString& room, const QString& from, const QString& reason) {
                             invitations << QStringList{room, from, reason};
                         });
    }

    void connectTo(quint16 port, const QString& user, const QString& password,
                   const QString& domain = QStringLiteral("localhost"),
                   const QString& resource = QStringLiteral("test"))
    {
        // The domain is given apart from the address, so a test can ask for a host such as
        // "wrong.test" while the socket still goes to loopback.
        client.connectToServer(
            {user, password, domain, resource, QStringLiteral("127.0.0.1"), port});
    }

    bool waitFor(const QString& report, int timeoutMs = 10000)
    {
        // Events are processed while waiting, which lets the client work in this same thread;
        // false means the time ran out.
        return QTest::qWaitFor([&] { return order.contains(report); }, timeoutMs);
    }
    bool waitForEnd(int timeoutMs = 10000)
    {
        return waitFor(QStringLiteral("disconnected"), timeoutMs);
    }
    bool sentContains(const QString& text) const
    {
        // Each chunk is searched alone, so text split over two dataSent reports is not found.
        for (const auto& s : sent) {
            if (s.contains(text))
                return true;
        }
        return false;
    }
    QList<XmppStanza> presences() const
    {
        QList<XmppStanza> all;
        for (const auto& b : presenceBatches)
            all += b;
        return all;
    }

    XmppClient client;
    QStringList order;
    QList<XmppError> errors;
    QStringList sent;
    QStringList received;
    // One entry per signal, so a test can see how presences were grouped; presences() flattens
    // them in order of arrival.
    QList<QList<XmppStanza>> presenceBatches;
    QList<XmppStanza> messages;
    int rosterLoads = 0;
    QList<XmppRosterItem> rosterChanges;
    QList<QPair<QString, XmppVCard>> vcards;
    QList<QStringList> invitations;
};
