/*
 * Brings up the server first, then copies its address and credentials into the client's settings
 * and Config, so build the fixture before the client code that reads them.
 */
#include "StandinFixture.h"

#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"

#include <QRandomGenerator>
#include <QTest>

StandinFixture::StandinFixture(const QString& fixturesDir)
    : m_server(std::make_unique<StandinServer>(fixturesDir))
{
    // Eight hex digits, padded with zeros: 255 gives "t-000000ff".
    m_password = QStringLiteral("t-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    m_server->setCredentials(QStringLiteral("kavro"), m_password);
    m_server->start(0);
    Settings& s = Settings::instance();
    // Port 0 lets the system pick, so the address is read only after start().
    s.set(QStringLiteral("service/domain"), m_server->baseUrl());
    s.set(QStringLiteral("service/basic_user"), QStringLiteral("kavro"));
    s.set(QStringLiteral("service/basic_password"), m_password);
    Config::setDomain(m_server->baseUrl());
    Config::setStartRoots();
}

StandinFixture::~StandinFixture() = default;

QByteArray StandinFixture::authorization() const
{
    return "Basic " + QByteArray("kavro:" + m_password.toUtf8()).toBase64();
}

void StandinFixture::reset()
{
    m_server->clearRequests();
    m_server->clearAnswers();
    m_server->clearBehaviours();
}

bool StandinFixture::waitForRequests(int count, int timeoutMs)
{
    // Counts from the last reset(), so earlier requests can satisfy the wait at once.
    return QTest::qWaitFor([&] { return m_server->requests().size() >= count; }, timeoutMs);
}
