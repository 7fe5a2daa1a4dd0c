#include "StandinFixture.h"
#include "TestImages.h"
#include "foundation/services/Settings.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/util/ImageUtilEvent.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A 4 x 3 picture of one colour. Its bytes are compared as they are, so a picture that was
// re-encoded on the way would not match.
QByteArray png(Qt::GlobalColor color)
{
    return TestImages::filledPng(color, {4, 3});
}

// An image control that records what it was given.
struct Control
{
    // Stands for the lifetime of the control: it dies with the Control, and a download that ends
    // later must then deliver nothing.
    QObject owner;
    // One entry for each delivery, in order. A size of 1 therefore means the placeholder only, and
    // 2 means a picture followed.
    QList<ImageSource> shown;
    // The callback holds a pointer to this Control, so it must not run once the Control is gone.
    ImageTarget target() { return {&owner, [this](const ImageSource& s) { shown.append(s); }}; }
};

QStringList filesUnder(const QString& dir)
{
    QStringList files;
    // Hidden files are included so that leftovers with a leading dot are seen too. Folders are not
    // listed, and a folder that does not exist gives an empty list.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(dir).relativeFilePath(it.next()));
    // The iterator promises no order, so the names are sorted to make them comparable with a fixed
    // list.
    files.sort();
    return files;
}

} // namespace

class TestImageUtil : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<QTemporaryDir> m_root;
    // Red is the answer of the thumbnail script and blue that of the logo, so the bytes a control
    // received tell which address they came from.
    const QByteArray m_red = png(Qt::red);
    const QByteArray m_blue = png(Qt::blue);

    // Gives an address on the service's own host and port, the only place where the id in the
    // query names the cache file.
    QString url(const QString& pathAndQuery) const { return m_standin->baseUrl() + pathAndQuery; }
    int requestsTo(const char* path) const { return m_standin->server().requestsTo(QLatin1String(path)).size(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The answers are set once and stay for all the tests; init() clears only the recorded
        // requests and special behaviours. Thumbnails with different ids all get the same red
        // picture.
        m_standin = std::make_unique<StandinFixture>();
        m_standin->server().setAnswer(QStringLiteral("/media/thumbnail.php"), m_red, 200, "image/png");
        m_standin->server().setAnswer(QStringLiteral("/media/logo.png"), m_blue, 200, "image/png");
        // Two kinds of useless answer: a success with no bytes, and a 404 that does have a body.
        // Neither may be shown or stored.
        m_standin->server().setAnswer(QStringLiteral("/media/empty.png"), QByteArray(), 200, "image/png");
        m_standin->server().setAnswer(QStringLiteral("/media/missing.png"), "no", 404, "text/plain");
    }

    void init()
    {
        // The assignment removes the previous test's folder with everything cached in it, so each
        // test starts with an empty cache.
        m_root = std::make_unique<QTemporaryDir>();
        Settings::instance().set(QStringLiteral("storage/cache_dir"), m_root->filePath(QStringLiteral("cache")));
        Settings::instance().set(QStringLiteral("storage/data_dir"), m_root->filePath(QStringLiteral("data")));
        m_standin->server().clearRequests();
        // Takes away the delay that aLateDownloadDoesNotReplaceANewerPicture() puts on the
        // thumbnail script.
        m_standin->server().clearBehaviours();
    }

    // A picture of the service keeps the name of its id, as files already cached have it.
    void serviceCacheNamesStay_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("file");
        QTest::newRow("thumbnail id") << "/media/thumbnail.php?id=abc.jpg&w=200" << "" << "abc.jpg";
        // The prefix goes straight in front of the id: "_200" and "abc.jpg" give "_200abc.jpg".
        // The width in the query has no part in the name.
        QTest::newRow("with prefix") << "/media/thumbnail.php?id=abc.jpg&w=200" << "_200" << "_200abc.jpg";
        QTest::newRow("icon script") << "/media/thumbnail?id=ic-reg.png&w=85" << "" << "ic-reg.png";
        QTest::newRow("id at end") << "/t.php?w=5&id=abc.jpg" << "" << "abc.jpg";
        // "apps_id=" contains "id=", so a plain text search would find com.x. The key has to match
        // as a whole.
        QTest::newRow("after a key ending in id") << "/t.php?apps_id=com.x&id=abc.jpg" << "" << "abc.jpg";
    }
    void serviceCacheNamesStay()
    {
        QFETCH(QString, url);
        QFETCH(QString, prefix);
        QFETCH(QString, file);
        // A missing name becomes an empty string, which fails the comparison instead of reading an
        // empty optional.
        QCOMPARE(ImageUtil::cacheName(this->url(url), prefix).value_or(QString()), file);
    }

    // Two addresses that may be two pictures never share a cache file, and every name is
    // one safe file name of bounded length.
    void distinctAddressesNeverShareAName_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("prefixA");
        QTest::addColumn<QString>("prefixB");
        // SERVICE: the service's own address; DIGEST: the name b gets.
        QTest::newRow("same query, other picture") << "http://h/a.png?w=200" << "http://h/b.png?w=200" << "" << "";
        QTest::newRow("same query, other host") << "http://one.example/x?w=200" << "http://two.example/x?w=200" << "" << "";
        QTest::newRow("same file, other host") << "http://one.example/p/logo.png" << "http://two.example/q/logo.png" << "" << "";
        QTest::newRow("same value, other script") << "http://h/img.php?file=x.png" << "http://h/pic.php?file=x.png" << "" << "";
        QTest::newRow("same value, other key") << "http://h/img.php?file=x.png" << "http://h/img.php?name=x.png" << "" << "";
        QTest::newRow("no slash and its address") << "logo.png" << "http://h/logo.png" << "" << "";
        // Both addresses carry apps_id=com.x, so taking that key for the id would give both
        // pictures one name.
        QTest::newRow("a key ending in id") << "SERVICE/t.php?apps_id=com.x&id=a.png" << "SERVICE/t.php?apps_id=com.x&id=b.png" << "" << "";
        // There is no id here at all; reading "uid" as one would name both files "7".
        QTest::newRow("only a key ending in id") << "SERVICE/t?uid=7" << "SERVICE/u?uid=7" << "" << "";
        // An id counts only on the service's own address. If it counted on any host, both names
        // would be abc.jpg.
        QTest::newRow("id on another host") << "http://other.example/t?id=abc.jpg" << "SERVICE/t?id=abc.jpg" << "" << "";
        QTest::newRow("id on two other hosts") << "http://one.example/t?id=a.png" << "http://two.example/t?id=a.png" << "" << "";
        // The port belongs to the service's address, so the same host on another port is a
        // different place.
        QTest::newRow("id on the service's host, other port") << "SERVICE/t?id=a.png" << "http://127.0.0.1:1/t?id=a.png" << "" << "";
        // The id in a is exactly the name that b was given. Used unchanged, it would let an
        // address choose another picture's file.
        QTest::newRow("id shaped like a digest name") << "SERVICE/t?id=DIGEST" << "http://h/a.png" << "" << "";
        QTest::newRow("one address, two prefixes") << "http://h/a.png" << "http://h/a.png" << "_200" << "";
        // Simply joining prefix and file name would give "_200a.png" on both sides.
        QTest::newRow("prefix and name") << "http://h/_200a.png" << "http://h/a.png" << "" << "_200";
        // The second id is the percent-encoded form of the first. The addresses differ, so the
        // names must differ as well, and neither may contain the path.
        QTest::newRow("unsafe ids") << "SERVICE/t.php?id=../../evil.png" << "SERVICE/t.php?id=..%2F..%2Fevil.png" << "" << "";
        QTest::newRow("separators") << "SERVICE/t?id=a\\b.png" << "SERVICE/t?id=C:evil" << "" << "";
        QTest::newRow("empty id and none") << "SERVICE/t.php?id=&w=1" << "SERVICE/t.php?w=1" << "" << "";
        // Neither address ends in an ordinary file name: one has a leading dot, the other ends in
        // a slash.
        QTest::newRow("hidden and folder") << "http://h/.profile" << "http://h/media/" << "" << "";
        QTest::newRow("dots") << "SERVICE/t?id=a..b.png" << "http://h/a..b.png" << "" << "";
        // The addresses differ only in the last character, after more than 3000 others. Cutting
        // them to the allowed length would lose that difference.
        QTest::newRow("long addresses")
            << "http://h/" + QString(3000, u'a') + ".png?w=1" << "http://h/" + QString(3000, u'a') + ".png?w=2" << "" << "";
    }
    void distinctAddressesNeverShareAName()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, prefixA);
        QFETCH(QString, prefixB);
        b.replace(QLatin1String("SERVICE"), m_standin->baseUrl());
        // The name of b is worked out first, because it replaces DIGEST in a below.
        const std::optional<QString> nameB = ImageUtil::cacheName(b, prefixB);
        QVERIFY(nameB);
        a.replace(QLatin1String("SERVICE"), m_standin->baseUrl()).replace(QLatin1String("DIGEST"), *nameB);
        const std::optional<QString> nameA = ImageUtil::cacheName(a, prefixA);
        QVERIFY(nameA);
        QVERIFY2(*nameA != *nameB, qPrintable(*nameA));
        for (const QString& name : {*nameA, *nameB}) {
            // A finished name must pass through safeFileName() unchanged, that is, it needs no
            // further cleaning.
            QCOMPARE(ImageUtil::safeFileName(name).value_or(QString()), name);
            QVERIFY(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
            QVERIFY(!name.contains(QLatin1String("..")));
            QVERIFY(name.size() <= 80);
        }
    }

    void downloadsOnceThenServesTheCache()
    {
        Control c;
        const QString address = url(QStringLiteral("/media/thumbnail.php?id=abc.jpg&w=200"));
        ImageUtil::setImageFromUrl(c.target(), address, QStringLiteral("assets/apps48.png"));
        // The placeholder is shown inside the call, before any download, and its relative name is
        // looked up in the resources.
        QCOMPARE(c.shown.size(), 1);
        QCOMPARE(c.shown.at(0).path, QStringLiteral(":/assets/apps48.png"));
        QVERIFY(waitUntil([&] { return c.shown.size() == 2; }));
        QCOMPARE(c.shown.at(1).bytes, m_red);
        QCOMPARE(c.shown.at(1).toImage().pixelColor(0, 0), QColor(Qt::red));
        const QString file = ImageUtil::cacheFolder() + QStringLiteral("/abc.jpg");
        // The picture may reach the control before its file is written, so the file is awaited
        // separately.
        QVERIFY(waitUntil([&] { return QFile::exists(file); }));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), m_red);
        // The request was a plain GET without authorization.
        const StandinRequest req = m_standin->server().lastRequestTo(QStringLiteral("/media/thumbnail.php"));
        QCOMPARE(req.method, QStringLiteral("GET"));
        QVERIFY(req.header("authorization").isEmpty());

        // Another width, same name: served from the file, no request.
        Control again;
        ImageUtil::setImageFromUrl(again.target(), url(QStringLiteral("/media/thumbnail.php?id=abc.jpg&w=300")));
        // Both deliveries are there when the call returns, without a wait. The first is empty
        // because no placeholder was named; the second is the path of the cached file instead of
        // bytes.
        QCOMPARE(again.shown.size(), 2);
        QVERIFY(again.shown.at(0).isEmpty());
        QCOMPARE(again.shown.at(1).path, file);
        QCOMPARE(requestsTo("/media/thumbnail.php"), 1);
    }

    void emptyFailedAndRefusedDownloads()
    {
        Control empty;
        ImageUtil::setImageFromUrl(empty.target(), url(QStringLiteral("/media/empty.png")));
        Control missing;
        ImageUtil::setImageFromUrl(missing.target(), url(QStringLiteral("/media/missing.png")));
        Control hostile;
        ImageUtil::setImageFromUrl(hostile.target(), url(QStringLiteral("/media/thumbnail.php?id=../../evil.png&w=1")));
        // Of the three downloads only this one ends in a second delivery, so it is the one to wait
        // for.
        QVERIFY(waitUntil([&] { return hostile.shown.size() == 2; }));
        QVERIFY(m_standin->waitForRequests(3));
        QTest::qWait(50); // the empty and failed answers change nothing
        QCOMPARE(empty.shown.size(), 1);
        QCOMPARE(missing.shown.size(), 1);
        // The bad id does not stop the picture from being shown; only its use as a file name is
        // refused.
        QCOMPARE(hostile.shown.at(1).bytes, m_red);
        // The hostile id names nothing: the picture is kept under a name of the cache's own.
        const QString hostileName =
            ImageUtil::cacheName(url(QStringLiteral("/media/thumbnail.php?id=../../evil.png&w=1"))).value_or(QString());
        QVERIFY(!hostileName.isEmpty());
        // The whole temporary root is searched, not just the cache. From cache/thumbnail,
        // "../../evil.png" would land directly in the root and be listed here.
        QVERIFY(waitUntil([&] { return filesUnder(m_root->path()).size() == 1; }));
        QCOMPARE(filesUnder(m_root->path()), QStringList{QStringLiteral("cache/thumbnail/") + hostileName});

        // Nothing was stored for the failure: the next call downloads again.
        ImageUtil::setImageFromUrl(missing.target(), url(QStringLiteral("/media/missing.png")));
        QVERIFY(waitUntil([&] { return requestsTo("/media/missing.png") == 2; }));
    }

    // Picture addresses come from data: only http and https are fetched, so a local file is
    // neither shown nor copied into the cache.
    void onlyWebSchemesAreFetched()
    {
        QTemporaryDir outside;
        const QString notes = outside.filePath(QStringLiteral("notes.png"));
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file holds a real picture, so if it were read it would show up in the control or the
        // cache.
        f.write(m_red);
        f.close();
        // The added id gives the address a usable cache name, leaving the scheme as the reason to
        // refuse it.
        const QString address = QUrl::fromLocalFile(notes).toString() + QStringLiteral("?id=probe.png");
        Control c;
        ImageUtil::setImageFromUrl(c.target(), address);
        ImageUtil* util = ImageUtil::getInstance();
        QList<ImageUtilEvent> events;
        const auto record = [&](const Event& e) { events.append(static_cast<const ImageUtilEvent&>(e)); };
        auto h1 = util->addEventListener(ImageUtilEvent::COMPLETED_URL, record);
        auto h2 = util->addEventListener(ImageUtilEvent::COMPLETED_FILE, record);
        util->getImageFromUrl(address);
        QVERIFY(waitUntil([&] { return !events.isEmpty(); }));
        // The listeners are removed before the comparisons, which return on failure: ImageUtil is
        // shared, and the callbacks refer to a list local to this test.
        util->removeEventListener(h1);
        util->removeEventListener(h2);
        // A refused address is still reported, as a file event with an empty path, so a caller
        // waiting for an answer gets one. The "none" below tells an empty path from one that was
        // not set.
        QCOMPARE(events.first().type(), ImageUtilEvent::COMPLETED_FILE);
        QCOMPARE(events.first().path.value_or(QStringLiteral("none")), QString());
        QCOMPARE(c.shown.size(), 1); // the placeholder only
        QCOMPARE(filesUnder(m_root->path()), QStringList());
    }

    void embeddedPicturesStayInTheResources()
    {
        Control c;
        ImageUtil::setImageFromUrl(c.target(), QStringLiteral("@Embed('kavro/assets/ic-call.png')"));
        // An embedded picture needs no download, so the placeholder and the picture are both
        // delivered before the call returns.
        QCOMPARE(c.shown.size(), 2);
        QCOMPARE(c.shown.at(1).path, QStringLiteral(":/kavro/assets/ic-call.png"));
        Control bad;
        ImageUtil::setImageFromUrl(bad.target(), QStringLiteral("@Embed('../../etc/passwd')"));
        // The same climb out of the folder written with backslashes; it must be refused like the
        // one with slashes.
        ImageUtil::setImageFromUrl(bad.target(), QStringLiteral("@Embed('a/..\\..\\x.png')"));
        QCOMPARE(bad.shown.size(), 2); // the placeholders only
        QVERIFY(bad.shown.at(0).isEmpty() && bad.shown.at(1).isEmpty());
        // An absolute name is still a name inside the resources.
        QCOMPARE(*ImageUtil::embeddedPath(QStringLiteral("@Embed('/etc/passwd')")), QStringLiteral(":/etc/passwd"));
        Control none;
        // Without an address only the placeholder is shown.
        ImageUtil::setImageFromUrl(none.target(), std::nullopt, QStringLiteral("assets/apps48.png"));
        QCOMPARE(none.shown.size(), 1);
        QTest::qWait(20);
        // Covers all the calls above: none of them may reach the server or leave a file.
        QCOMPARE(m_standin->server().requests().size(), 0);
        QCOMPARE(filesUnder(m_root->path()), QStringList());
    }

    void aLateDownloadDoesNotReplaceANewerPicture()
    {
        // Holds back the thumbnail's answer, so the logo, though requested second, arrives first.
        m_standin->server().setBehaviour(QStringLiteral("/media/thumbnail.php"), {0, false, 300, false});
        Control row;
        ImageUtil::setImageFromUrl(row.target(), url(QStringLiteral("/media/thumbnail.php?id=slow.png")));
        ImageUtil::setImageFromUrl(row.target(), url(QStringLiteral("/media/logo.png")));
        const QString slowFile = ImageUtil::cacheFolder() + QStringLiteral("/slow.png");
        // The file of the slow picture shows that its download has ended. Only then do the checks
        // below say anything about a late delivery.
        QVERIFY(waitUntil([&] { return QFile::exists(slowFile); }));
        QCOMPARE(row.shown.last().bytes, m_blue);
        for (const ImageSource& s : row.shown)
            QVERIFY(s.bytes != m_red);

        // A control destroyed before its download ends is left alone; the picture is cached.
        auto gone = std::make_unique<Control>();
        ImageUtil::setImageFromUrl(gone->target(), url(QStringLiteral("/media/thumbnail.php?id=gone.png")));
        // Destroys the control while its download is under way. The file appearing afterwards
        // shows that the download went on without it.
        gone.reset();
        QVERIFY(waitUntil([&] { return QFile::exists(ImageUtil::cacheFolder() + QStringLiteral("/gone.png")); }));
    }

    void saveImageToDiscLeavesNoPartialFile()
    {
        const QString folder = ImageUtil::cacheFolder();
        // The test does not create the folder itself, and the cache of a new root is empty.
        QVERIFY(ImageUtil::saveImageToDisc(folder + QStringLiteral("/a.png"), m_red));
        // A folder in the way of the file: the write fails and nothing is left.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/b.png")));
        QVERIFY(!ImageUtil::saveImageToDisc(folder + QStringLiteral("/b.png"), m_red));
        // The listing includes hidden files, so a temporary file left by the failed write would
        // appear here. The folder b.png is not listed because it is not a file.
        QCOMPARE(filesUnder(folder), QStringList{QStringLiteral("a.png")});
    }

    void getImageFromUrlReportsDownloadThenFile()
    {
        ImageUtil* util = ImageUtil::getInstance();
        // Both listeners add to one list, so the order and total number of events can be checked
        // together.
        QList<ImageUtilEvent> events;
        auto h1 = util->addEventListener(ImageUtilEvent::COMPLETED_URL,
                                         [&](const Event& e) { events.append(static_cast<const ImageUtilEvent&>(e)); });
        auto h2 = util->addEventListener(ImageUtilEvent::COMPLETED_FILE,
                                         [&](const Event& e) { events.append(static_cast<const ImageUtilEvent&>(e)); });
        const QString address = url(QStringLiteral("/media/thumbnail.php?id=stored.png&w=9"));
        util->getImageFromUrl(address);
        QVERIFY(waitUntil([&] { return events.size() == 1; }));
        // The first call downloads and reports the bytes, with no path.
        QCOMPARE(events.at(0).type(), ImageUtilEvent::COMPLETED_URL);
        QCOMPARE(*events.at(0).bytes, m_red);
        QVERIFY(!events.at(0).path);
        util->getImageFromUrl(address);
        // The second event is there without a wait, so the file was already in place when the
        // download was reported. It lies in the storage folder, not in the cache folder that
        // setImageFromUrl() uses.
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.at(1).type(), ImageUtilEvent::COMPLETED_FILE);
        QCOMPARE(*events.at(1).path, ImageUtil::storageFolder() + QStringLiteral("/stored.png"));
        util->getImageFromUrl(url(QStringLiteral("/media/missing.png?id=m.png")));
        QVERIFY(waitUntil([&] { return events.size() == 3; }));
        // A failed download is reported too, again with an empty path, so the path has to be
        // checked before it is used.
        QCOMPARE(*events.at(2).path, QString());
        // The ImageUtil object outlives this test, while the callbacks refer to its local list.
        util->removeEventListener(h1);
        util->removeEventListener(h2);
    }
};

// A core application is enough: pictures are handled as QImage and bytes, and no window is opened.
QTEST_GUILESS_MAIN(TestImageUtil)
#include "tst_ImageUtil.moc"
