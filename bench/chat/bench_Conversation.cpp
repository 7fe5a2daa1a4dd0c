// A conversation of 10,000 stored messages in a real SQLite file beside 40,000 of 50 other rooms:
// opening it (the query by room, the rows built, the list laid out and its first screen
// painted) and scrolling it. Left out: the window system's flush (offscreen), pictures (no
// chat server: picture rows draw their frame, though their requests are made), the network.
#include "chat/manager/MemoryIntegerStore.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/models/ChatMessageBodyModel.h"
#include "chat/models/ChatMessageType.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "chat/proxy/local/ChatSchema.h"
#include "client/chat/ChatMessage.h"
#include "client/chat/ChatMessageListModel.h"

#include "BenchSupport.h"
#include "foundation/services/Settings.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const QString Room = QStringLiteral("g1@conference.localhost");

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Words of varied length, as people type them.
QString sentence(QRandomGenerator& rng)
{
    static const QStringList words = QString::fromLatin1(
        "the match starts at eight who brings snacks see you there tonight film was great "
        "traffic is terrible today I will be late did you watch the news ok thanks lol "
        "Saturday afternoon cinema club dinner after").split(QLatin1Char(' '));
    const int n = 1 + int(rng.bounded(40));
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << words[int(rng.bounded(words.size()))];
    return out.join(QLatin1Char(' '));
}

ChatMessageBodyModelPtr bodyOf(int i, QRandomGenerator& rng)
{
    const QString id = QString::number(i);
    const int kind = int(rng.bounded(100));
    if (kind < 72)
        return ChatMessageBodyModel::makeText(id, sentence(rng));
    if (kind < 84)
        return ChatMessageBodyModel::makeImage(id, QStringLiteral("m%1.jpg").arg(i));
    auto audio = ChatMessageBodyModel::makeAudio(id, QStringLiteral("m%1.wav").arg(i), int(rng.bounded(400)));
    if (kind >= 95) {
        audio->message_type = ChatMessageType::VIDEO;
        audio->image_thumb = QStringLiteral("v%1.jpg").arg(i);
    }
    return audio;
}

// The file: the room's rows interleaved with other rooms', in one transaction.
struct Store
{
    QTemporaryDir dir;
    Store()
    {
        SqlDataManager* db = SqlDataManager::instance();
        db->setDocumentsFolder(dir.path());
        db->setVersionStore(std::make_shared<MemoryIntegerStore>());
        db->connectDataBase(QStringLiteral("bench.conversation"));
        ChatSchema::setUp();
        QRandomGenerator rng(42);
        db->doRawQuery(QStringLiteral("BEGIN"));
        for (int i = 0; i < 50000; ++i) {
            const bool ours = i % 5 == 0;
            const auto body = bodyOf(i, rng);
            const QString sender = QString::number(1001 + int(rng.bounded(6)));
            db->doRawQuery(QStringLiteral("INSERT INTO ChatMessages (chat_room_id, chat_message_id, chat_type,"
                                          " chat_message_body, account_id, account_name, timestamp)"
                                          " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {QVariant(ours ? Room : QStringLiteral("r%1@localhost").arg(i % 50)),
                            QVariant(QString::number(i)), QVariant(*body->message_type),
                            QVariant(body->toXML()), QVariant(sender),
                            QVariant(QStringLiteral("Member ") + sender), QVariant(QString::number(i))});
        }
        db->doRawQuery(QStringLiteral("COMMIT"));
    }
};

Store& store()
{
    static Store s;
    return s;
}

// The panel's conversation area: 560 x 680, as beside the player.
struct Screen
{
    QWidget frame;
    chat::ChatMessage* view;
    Screen()
    {
        frame.resize(560, 680);
        auto* column = new QVBoxLayout(&frame);
        view = new chat::ChatMessage(nullptr, &frame);
        column->addWidget(view);
        frame.show();
        QCoreApplication::processEvents();
    }
};

} // namespace

// From the tap to the first screen: the query by room, 10,000 rows parsed into items, the
// list laid out to its end and the last screen painted.
static void BM_ConversationOpen(benchmark::State& state)
{
    store();
    std::vector<double> ms;
    int rows = 0;
    for (auto _ : state) {
        Screen s;
        QElapsedTimer t;
        t.start();
        s.view->setChatRoomData(QStringLiteral("G1"), Room, QStringLiteral("Film club"), true);
        s.view->chatList->viewport()->repaint();
        ms.push_back(t.nsecsElapsed() / 1e6);
        rows = s.view->model()->historySize();
    }
    state.counters["first_screen_ms"] = BenchSupport::fastest(ms);
    state.counters["first_screen_median_ms"] = percentile(ms, 0.5);
    state.counters["history"] = rows;
}
BENCHMARK(BM_ConversationOpen)->Iterations(7)->Unit(benchmark::kMillisecond);

// The conversation's history query alone, with the room index and without it.
static void BM_HistoryQuery(benchmark::State& state)
{
    store();
    SqlDataManager* db = SqlDataManager::instance();
    const auto query = [db] {
        return db->doRawQuery(QStringLiteral("SELECT account_id, account_name, chat_message_body FROM ChatMessages"
                                             " WHERE chat_room_id = ? ORDER BY id ASC"),
                              {QVariant(Room)});
    };
    std::vector<double> indexed, plain;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(query().rows.size());
        indexed.push_back(t.nsecsElapsed() / 1e6);
        db->doRawQuery(QStringLiteral("DROP INDEX ChatMessages_room"));
        t.restart();
        benchmark::DoNotOptimize(query().rows.size());
        plain.push_back(t.nsecsElapsed() / 1e6);
        ChatSchema::setUp();
    }
    state.counters["indexed_ms"] = BenchSupport::fastest(indexed);
    state.counters["unindexed_ms"] = BenchSupport::fastest(plain);
}
BENCHMARK(BM_HistoryQuery)->Iterations(5)->Unit(benchmark::kMillisecond);

// Scrolling up through the history a fifth of a screen at a time, each step painted into a
// picture: the longest step and the 99th percentile (a stall is a step over 16 ms).
static void BM_ConversationScroll(benchmark::State& state)
{
    store();
    Screen s;
    s.view->setChatRoomData(QStringLiteral("G1"), Room, QStringLiteral("Film club"), true);
    QListView* list = s.view->chatList;
    QImage picture(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = list->verticalScrollBar();
    std::vector<double> ms;
    int stalls = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() > bar->minimum() ? bar->value() - 136 : bar->maximum());
        list->viewport()->render(&picture);
        const double step = t.nsecsElapsed() / 1e6;
        ms.push_back(step);
        stalls += step > 16 ? 1 : 0;
    }
    state.counters["step_ms_p99"] = percentile(ms, 0.99);
    state.counters["step_ms_max"] = *std::max_element(ms.begin(), ms.end());
    state.counters["stalls"] = stalls;
}
BENCHMARK(BM_ConversationScroll)->Iterations(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("pelmatv.*=false"));
    // Pictures are asked of a chat server that refuses at once: their requests are made, no
    // picture arrives.
    Settings::instance().set(QStringLiteral("chat/server_domain"), QStringLiteral("127.0.0.1:9"));
    return BenchSupport::runWithOwnHome(argc, argv);
}
