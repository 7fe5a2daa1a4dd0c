// Roster pushes through the chat's connection (XmppClient and ChatManager, its user per
// roster entry) from a scripted server with real TLS on loopback: the cost of one push with
// 5,000 and with 20,000 entries. Each push is a new entry, answered by the client; left
// out: vCards (the scripted server answers none) and the chat screens.
#include "BenchSupport.h"
#include "ProsodyFixture.h"
#include "TlsScriptedServer.h"
#include "chat/connection/ChatManager.h"
#include "foundation/services/Settings.h"

#include <QElapsedTimer>
#include <QTest>

namespace {
ProsodyFixture& certificates()
{
    static ProsodyFixture f;
    static const bool made = [] {
        const bool ok = f.makeCertificates();
        Settings::instance().set(QStringLiteral("chat/xmpp_ca_file"), f.caFile());
        return ok;
    }();
    Q_UNUSED(made);
    return f;
}

// Milliseconds from the first push to the last one taken in.
double pushes(int count)
{
    TlsScriptedServer server;
    server.key = certificates().hostKeyFile();
    server.cert = certificates().hostCertFile();
    for (int i = 0; i < count; ++i)
        server.afterLogin += "<iq type='set' id='p" + QByteArray::number(i) +
                             "'><query xmlns='jabber:iq:roster'><item jid='u" +
                             QByteArray::number(i) + "@localhost' subscription='both'/></query></iq>";
    ChatManager::setServerName(QStringLiteral("127.0.0.1"));
    ChatManager::setServerPort(server.serverPort());
    ChatManager chat;
    chat.setKeepAliveTime(0);
    QElapsedTimer clock;
    int seen = 0;
    QObject::connect(&chat, &ChatManager::rosterChanged, [&] {
        if (seen++ == 0)
            clock.start();
    });
    chat.connect({QStringLiteral("u@localhost"), QStringLiteral("secret")});
    if (!QTest::qWaitFor([&] { return chat.chatUserRoster().size() == count; }, 600000))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}
} // namespace

static void BM_RosterPushes(benchmark::State& state)
{
    std::vector<double> small, large;
    for (auto _ : state) {
        small.push_back(pushes(5000) * 1000.0 / 5000);
        large.push_back(pushes(20000) * 1000.0 / 20000);
    }
    state.counters["us_per_push_5k"] = BenchSupport::fastest(small);
    state.counters["us_per_push_20k"] = BenchSupport::fastest(large);
}
BENCHMARK(BM_RosterPushes)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::runWithOwnHome(argc, argv);
}
