#include "BenchSupport.h"
#include "MenuAnswer.h"
#include "StandinFixture.h"
#include "foundation/model/Apps.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/HttpUtil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>

// The menu answer over real HTTP from the stand-in on loopback, from the last byte the client
// received (the reply's last download progress) to the menu built, stored and reported
// ("HTTPAppsMenuCompleted"), against one decoding of the same text in the same process. The
// sending and the transfer are left out, and so is the freeing of the menu before; the menu
// goes to no view (none is open).

namespace {

// Notes when a reply of the manager has received its last byte.
class LastByte : public QObject
{
public:
    QElapsedTimer clock;
    qint64 at = -1;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A child is announced while it is being made: its kind is known a turn later, long
        // before the answer has arrived.
        if (event->type() == QEvent::ChildAdded) {
            QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            QMetaObject::invokeMethod(
                this,
                [this, child] {
                    if (auto* reply = qobject_cast<QNetworkReply*>(child.data()))
                        connect(reply, &QNetworkReply::downloadProgress, this,
                                [this](qint64 got, qint64 total) {
                                    if (total > 0 && got == total)
                                        at = clock.nsecsElapsed();
                                });
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

const QString kMenuPath = QStringLiteral("/api108/v2/menu/navigation_list");

void answerPath(benchmark::State& state, bool traced)
{
    QLoggingCategory::setFilterRules(traced ? QString() : QStringLiteral("pelmatv.trace.info=false"));
    QTemporaryDir storage;
    Settings::instance().set(QStringLiteral("storage/data_dir"), storage.path());
    StandinFixture standin;
    const QByteArray text = BenchMenu::menuAnswer(true);
    standin.server().setAnswer(kMenuPath, text);
    AppsServices* svc = AppsServices::getInstance();
    svc->apps = std::make_shared<Apps>(
        QJsonObject{{QStringLiteral("status"), 1}, {QStringLiteral("apps_id"), Config::APPS_ID}});

    LastByte lastByte;
    lastByte.clock.start();
    HttpUtil::getInstance()->network()->installEventFilter(&lastByte);
    qint64 doneAt = -1;
    QObject context;
    svc->addEventListener(
        AppsServices::HTTP_APPS_MENU_COMPLETED,
        [&](const Event&) { doneAt = lastByte.clock.nsecsElapsed(); }, &context);

    std::vector<double> path, parse;
    for (auto _ : state) {
        // The last run's menu is freed before the request, as the decoding benchmarks
        // leave freeing out.
        svc->apps->menuList.setValue({});
        svc->prodInfoPenting.reset();
        lastByte.at = doneAt = -1;
        svc->getAppsMenuList({{QStringLiteral("menu_id"), 0}});
        while (doneAt < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (lastByte.at < 0 || svc->menu_count != 200) {
            state.SkipWithError("no menu");
            break;
        }
        path.push_back((doneAt - lastByte.at) / 1e6);
        // The store's write runs on: it is waited for here, outside the time.
        (void)UserActivity::getInstance()->getMenuJson();

        QElapsedTimer t;
        t.start();
        QJsonDocument doc = QJsonDocument::fromJson(text);
        parse.push_back(t.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(doc);
    }
    HttpUtil::getInstance()->network()->removeEventFilter(&lastByte);
    if (path.empty())
        return;
    state.counters["path_ms"] = BenchSupport::fastest(path);
    state.counters["decode_ms"] = BenchSupport::fastest(parse);
    state.counters["ratio"] = BenchSupport::fastest(path) / BenchSupport::fastest(parse);
    state.counters["answer_bytes"] = double(text.size());
}

} // namespace

// The trace off, and on (the client's default) where only the first 64 KB are written.
static void BM_MenuAnswerPath(benchmark::State& state)
{
    answerPath(state, false);
}
BENCHMARK(BM_MenuAnswerPath)->Iterations(8)->Unit(benchmark::kMillisecond);
static void BM_MenuAnswerPathTraced(benchmark::State& state)
{
    answerPath(state, true);
}
BENCHMARK(BM_MenuAnswerPathTraced)->Iterations(8)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::runWithOwnHome(argc, argv);
}
