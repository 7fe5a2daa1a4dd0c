#pragma once

#include "StandinServer.h"

#include <QSignalSpy>
#include <QTest>
#include <QString>

#include <memory>

// Starts the stand-in service on a free loopback port with fresh credentials and points the
// client's settings and server roots at it. Stops it when destroyed.
class StandinFixture
{
public:
    explicit StandinFixture(const QString& fixturesDir = QStringLiteral(PELMATV_STANDIN_FIXTURES));
    ~StandinFixture();

    StandinServer& server() { return *m_server; }
    QString baseUrl() const { return m_server->baseUrl(); }
    QString password() const { return m_password; }
    // The Authorization header of a client that holds the fixture's credentials.
    QByteArray authorization() const;

    // Forgets the requests seen and the answers and behaviours a test set: the fixture
    // files answer again.
    void reset();

    // Waits until the stand-in has received count requests in all (default 5 s).
    bool waitForRequests(int count, int timeoutMs = 5000);

private:
    std::unique_ptr<StandinServer> m_server;
    QString m_password;
};

// Runs the event loop until pred holds or the time is up.
template <class Pred>
bool waitUntil(Pred pred, int timeoutMs = 5000)
{
    return QTest::qWaitFor(pred, timeoutMs);
}
