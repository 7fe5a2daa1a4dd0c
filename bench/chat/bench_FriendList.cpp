// The chat panel's friend list with 500 friends on a real SQLite file: the reload from the
// table (the ordered select, the model and the first screen laid out) and the whole fetch
// (the answer over real HTTP from the stand-in, each friend merged into its stored row).
// Left out: pictures (the rows draw none) and the XMPP connection (never reached: the
// panel's connection manager has no server).
#include "BenchSupport.h"
#include "StandinServer.h"
#include "chat/connection/ConnectionManager.h"
#include "chat/manager/MemoryIntegerStore.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/ChatSchema.h"
#include "chat/proxy/local/FriendProxy.h"
#include "client/chat/ChatListModel.h"
#include "client/chat/IndexView.h"
#include "client/core/MainController.h"
#include "foundation/model/Customer.h"
#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"
#include "foundation/user/UserActivity.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
constexpr int Friends = 500;

// Names as varied as real ones: mixed case, shared first letters, a few unread counts.
QString nameOf(int i)
{
    static const char* first[] = {"ana", "Budi", "citra", "Dewi", "eko", "Fajar", "gita", "Hadi",
                                  "Indah", "joko", "Kartika", "lina", "Made", "Nur", "oka", "Putri"};
    static const char* last[] = {"Santoso", "wijaya", "Lestari", "Pratama", "kusuma", "Hidayat"};
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(first[i % 16]), QLatin1String(last[(i * 7) % 6])).arg(i);
}

QJsonObject friendItem(int i)
{
    return {{"account_id", QString::number(2000 + i)},
            {"account_service_name", QStringLiteral("f%1@localhost").arg(i)},
            {"account_name", QStringLiteral("f%1").arg(i)},
            {"full_name", nameOf(i)},
            {"is_confirmed", i % 23 == 0 ? "0" : "1"},
            {"email", QStringLiteral("f%1@example.com").arg(i)},
            {"profile_picture", QJsonObject{{"path", "p/"}, {"thumb", "t.jpg"}, {"small", "s.jpg"}, {"original", "o.jpg"}}}};
}

struct Setup
{
    QTemporaryDir dir;
    StandinServer server;
    std::unique_ptr<ConnectionManager> connection;
    std::unique_ptr<IndexView> panel;

    Setup()
    {
        MainController::CHAT_MORIK_ENABLED = true;
        SqlDataManager* db = SqlDataManager::instance();
        db->setDocumentsFolder(dir.path());
        db->setVersionStore(std::make_shared<MemoryIntegerStore>());
        db->connectDataBase(Config::APPS_ID);
        ChatSchema::setUp();
        for (int i = 0; i < Friends; ++i) {
            FriendProxy f;
            f.setupValuesFromModel(friendItem(i));
            f.count_unread = i % 17 == 0 ? int(QRandomGenerator::global()->bounded(1, 9)) : 0;
            f.save();
        }
        server.start();
        Settings::instance().set(QStringLiteral("chat/server_domain"), server.baseUrl());
        QJsonArray items;
        for (int i = 0; i < Friends; ++i)
            items.append(friendItem((i * 37) % Friends));
        server.setAnswer(QStringLiteral("/1.0/api/users/friend/friendlist/1001/1"),
                         QJsonDocument(QJsonObject{{"rcode", "OK"}, {"items", items}}).toJson(QJsonDocument::Compact));
        server.setAnswer(QStringLiteral("/1.0/api/users/group/all/1001"), R"({"rcode":"OK"})");
        auto account = std::make_shared<FriendModel>();
        account->account_id = QStringLiteral("1001");
        MorikUserManager::getInstance()->saveMorikUser(account);
        panel = std::make_unique<IndexView>();
        connection = std::make_unique<ConnectionManager>(MorikUserManager::getInstance());
        panel->setConnectionManager(connection.get());
        panel->resize(460, 680);
        panel->show();
        panel->setCurrentState(IndexView::friendListState);
        auto customer = std::make_shared<Customer>();
        customer->customer_id = QStringLiteral("4711");
        UserActivity::getInstance()->saveCustomer(customer);
    }
};

std::unique_ptr<Setup> g_setup;

Setup& setup()
{
    if (!g_setup)
        g_setup = std::make_unique<Setup>();
    return *g_setup;
}
} // namespace

// The friend list reloaded from the table: 500 rows ordered by unread count and name,
// the model replaced and the first screen laid out.
static void BM_FriendListReload(benchmark::State& state)
{
    Setup& s = setup();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.panel->reloadFriendList();
        s.panel->friendlist->doItemsLayout();
        ms.push_back(t.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(s.panel->listFriend->rowCount());
    }
    state.counters["reload_ms"] = BenchSupport::fastest(ms);
    state.counters["rows"] = s.panel->listFriend->rowCount();
}
BENCHMARK(BM_FriendListReload)->Iterations(20)->Unit(benchmark::kMillisecond);

// The refresh's friend-list fetch: from the request to the merged list on screen.
static void BM_FriendListFetch(benchmark::State& state)
{
    Setup& s = setup();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.panel->reFreshChatView();
        if (!QTest::qWaitFor([&] { return s.panel->hasFetchFriendList; }, 20000)) {
            state.SkipWithError("the friend list was not fetched");
            return;
        }
        s.panel->friendlist->doItemsLayout();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    state.counters["fetch_merge_ms"] = BenchSupport::fastest(ms);
    state.counters["rows"] = s.panel->listFriend->rowCount();
}
BENCHMARK(BM_FriendListFetch)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The customer and the chat account it saves go to a home of the run's own, not the
    // user's.
    QTemporaryDir home;
    BenchSupport::useOwnHome(home);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int result = BenchSupport::runSpecified();
    g_setup.reset(); // its widgets go before the application
    return result;
}
