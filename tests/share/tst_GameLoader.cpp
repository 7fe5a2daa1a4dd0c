// The game-movie loader: the desktop's placeholder, and with a runner that wants movies the
// cache by a hash of the whole address and downloads only over https from the service.
#include "StandinFixture.h"
#include "client/media/MovieRunner.h"
#include "client/media/SWFLoaderView.h"
#include "foundation/util/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

namespace {
// Records what it is asked to run.
class RecordingRunner : public MovieRunner
{
public:
    // The area is a child of the widget handed in, so that widget deletes it.
    explicit RecordingRunner(QWidget* parent) : MovieRunner(parent), m_area(new QWidget(parent))
    {
        last() = this;
    }
    // The view makes its runner through the factory and the tests never get it from there, so the
    // constructor leaves it here. Read it while the view that made the runner is still alive.
    static RecordingRunner*& last()
    {
        static RecordingRunner* r = nullptr;
        return r;
    }
    QWidget* widget() const override { return m_area; }
    // Answering true makes the view fetch the movie's bytes, from the cache or by download, before
    // run() is called.
    bool needsMovie() const override { return true; }
    void run(const QByteArray& movie) override { runs.append(movie); }
    void unload() override { ++unloads; }

    QList<QByteArray> runs;
    int unloads = 0;

private:
    QWidget* m_area;
};

// Puts a movie where the loader will look for it. The folder is made first because QFile does not
// create it. A failed QVERIFY returns from this helper alone, so the caller still runs on.
void seed(const QString& address, const QByteArray& bytes)
{
    const QString file = SWFLoaderView::cacheFile(address);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}
} // namespace

class TestGameLoader : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;

private Q_SLOTS:
    void initTestCase() { standin = std::make_unique<StandinFixture>(); }
    // The server is shared by all tests; emptied here, a request list that stays empty proves that
    // the current test sent nothing.
    void init() { standin->reset(); }
    // The factory is static, so a recording runner left in place would also serve the next test,
    // and the placeholder test needs the default one.
    void cleanup() { MovieRunner::setFactory({}); }

    void desktopShowsAPlaceholder()
    {
        QWidget host;
        SWFLoaderView view(&host);
        // A child counts as visible only when its parents are shown, so the host comes up before
        // the notice is checked.
        host.show();
        view.startLoad(standin->baseUrl() + QStringLiteral("/games/race.swf"));
        QVERIFY(view.isPlaying());
        auto* notice = qobject_cast<QLabel*>(view.swfLoader());
        QVERIFY(notice && notice->isVisible());
        QVERIFY(notice->text().contains(QLatin1String("not available")));
        // Gives a wrongly sent request time to arrive; checked at once, the list would be empty in
        // either case.
        QTest::qWait(50);
        QVERIFY(standin->server().requests().isEmpty()); // nothing fetched
        view.stopPlay();
        QVERIFY(!view.isPlaying());
        view.stopPlay(); // nothing loaded: no change
    }

    void cacheNamesFromTheWholeAddress()
    {
        // Same file name throughout: b differs in the host, q in the query, and slash has no file
        // name at all. Each must still get a cache file other than a's.
        const QString a = SWFLoaderView::cacheFile(QStringLiteral("https://one.example/g/game.swf"));
        const QString b = SWFLoaderView::cacheFile(QStringLiteral("https://two.example/g/game.swf"));
        const QString q = SWFLoaderView::cacheFile(QStringLiteral("https://one.example/g/game.swf?v=2"));
        const QString slash = SWFLoaderView::cacheFile(QStringLiteral("https://one.example/g/"));
        QVERIFY(a != b && a != q && a != slash);
        for (const QString& f : {a, b, q, slash}) {
            QVERIFY(f.startsWith(FileUtil::cacheDirectory() + QStringLiteral("/games/")));
            QVERIFY(!QFileInfo(f).fileName().contains(QLatin1Char('/')));
            QVERIFY(!QFileInfo(f).fileName().contains(QLatin1Char('?')));
        }
    }

    void cachedMovieRunsWithoutARequest()
    {
        MovieRunner::setFactory([](QWidget* p) { return new RecordingRunner(p); });
        // This host is not the service, yet the movie runs: a cached file is used without asking
        // whether a download would be allowed.
        const QString address = QStringLiteral("https://games.example/g/race.swf");
        seed(address, "FWS-cached");
        SWFLoaderView view;
        view.startLoad(address);
        QTRY_COMPARE(RecordingRunner::last()->runs.size(), 1);
        QCOMPARE(RecordingRunner::last()->runs.first(), QByteArray("FWS-cached"));
        // Another server's movie of the same name is not this one.
        view.startLoad(QStringLiteral("https://other.example/g/race.swf"));
        QTest::qWait(50);
        // The second address is neither cached nor allowed for download, so nothing new is run. A
        // count of 1 and not 0 also shows that the same runner served both calls.
        QCOMPARE(RecordingRunner::last()->runs.size(), 1);
        QVERIFY(!view.swfLoader()->isVisible());
        view.stopPlay();
        QCOMPARE(RecordingRunner::last()->unloads, 1);
    }

    void downloadsOnlyOverHttpsFromTheService()
    {
        MovieRunner::setFactory([](QWidget* p) { return new RecordingRunner(p); });
        // The three refusals fail one condition each: the service's host over http, https to
        // another host, and the service's host over ftp. Swapping the scheme of the service's own
        // address to https meets both conditions.
        QCOMPARE(SWFLoaderView::mayDownload(QUrl(standin->baseUrl() + QStringLiteral("/g.swf"))), false);
        QCOMPARE(SWFLoaderView::mayDownload(QUrl(QStringLiteral("https://evil.example/g.swf"))), false);
        QCOMPARE(SWFLoaderView::mayDownload(QUrl(QStringLiteral("ftp://127.0.0.1/g.swf"))), false);
        QString https = standin->baseUrl();
        https.replace(QStringLiteral("http://"), QStringLiteral("https://"));
        QCOMPARE(SWFLoaderView::mayDownload(QUrl(https + QStringLiteral("/g.swf"))), true);

        SWFLoaderView view;
        const QString plain = standin->baseUrl() + QStringLiteral("/games/race.swf");
        view.startLoad(plain);
        QTest::qWait(100);
        QVERIFY(standin->server().requests().isEmpty());
        // A file left here would be taken for a cached movie by the next startLoad() of this
        // address.
        QVERIFY(!QFileInfo::exists(SWFLoaderView::cacheFile(plain)));
        QVERIFY(RecordingRunner::last()->runs.isEmpty());
    }
};

QTEST_MAIN(TestGameLoader)
#include "tst_GameLoader.moc"
