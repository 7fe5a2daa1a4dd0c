// The in-app browser with a page double: map addresses, the steering addresses of the
// service's pages (and not of other hosts), the stacked close actions and the header.
#include "../usermenu/UserMenuTestSupport.h"
#include "FakeWebPage.h"
#include "client/media/StreamItem.h"
#include "client/components/BusyIndicator.h"
#include "StandinFixture.h"
#include "client/views/AlertDialog.h"
#include "client/media/PlayerView.h"
#include "foundation/model/Channel.h"
#include "QrImages.h"
#include "client/info/CustomPlayerView.h"
#include "client/info/DataGridView.h"
#include "client/info/InfoActions.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoTableView.h"
#include "client/qrcode/ImageFrameSource.h"
#include "client/qrcode/QRCodeScanner.h"

#include <QFrame>
#include <QLabel>
#include <QUrlQuery>

class TestBrowser : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* root = nullptr;
    MainController* controller() const { return root->controller(); }
    // The double made last; its loads list holds the addresses the client asked for, in order.
    FakeWebPage* page() const { return FakeWebPage::last(); }
    QString own(const QString& path) const { return standin->baseUrl() + path; }
    // The same server under another host name: not the service's host.
    QString foreign(const QString& path) const
    {
        QString base = standin->baseUrl();
        return base.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")) + path;
    }
    // Goes through the real button. The browser may still be there when the click returns, so
    // callers wait with QTRY_VERIFY.
    void tapClose() { QTest::mouseClick(root->browserClose, Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase()
    {
        standin = std::make_unique<StandinFixture>();
        FakeWebPage::install();
    }
    void init()
    {
        freshStart();
        setEdition({});
        root = openRoot();
    }
    void cleanup() { closeRoot(); }
    void cleanupTestCase() { FakeWebPage::install(false); }

    // The extended column says whether the client must add the position to the address. It does so
    // for a map page of the service that carries no longitude yet; the three other rows must be
    // loaded exactly as given.
    void mapAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("extended");
        QTest::newRow("service map") << own("/map.html?ismap=1") << true;
        QTest::newRow("already placed") << own("/map.html?ismap=1&longitude=5") << false;
        QTest::newRow("other host") << foreign("/map.html?ismap=1") << false;
        QTest::newRow("not a map") << own("/page.html?ismap=0") << false;
    }
    void mapAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, extended);
        controller()->openWebView(QStringLiteral("Map"), address);
        QVERIFY(page());
        const QUrlQuery q(page()->loads.last());
        QCOMPARE(q.hasQueryItem(QStringLiteral("last_latitude")), extended);
        if (extended) {
            // After a fresh start no position is known, and the four parameters are sent as 0
            // rather than left out.
            QCOMPARE(q.queryItemValue(QStringLiteral("longitude")), QStringLiteral("0"));
            QCOMPARE(q.queryItemValue(QStringLiteral("latitude")), QStringLiteral("0"));
            QCOMPARE(q.queryItemValue(QStringLiteral("last_longitude")), QStringLiteral("0"));
        } else {
            QCOMPARE(page()->loads.last(), QUrl(address));
        }
    }

    // Follows a position round the loop: a page address carries it into the controller, the
    // controller keeps it after the browser has closed, and the next map address takes it out
    // again.
    void positionHandedBackToTheNextMap()
    {
        controller()->openWebView(QStringLiteral("Map"), own("/map.html?ismap=1"));
        page()->go(own("/map.html?ismap=1&last_longitude=106.82&last_latitude=-6.2"));
        QCOMPARE(controller()->lastLongitude, QStringLiteral("106.82"));
        // One address does two things here: the position is taken from it and the browser closes.
        // Were it closed without reading the values, the next map would still start at 106.82.
        page()->go(own("/close.php?last_longitude=107.5&last_latitude=-6.9"));
        QVERIFY(!controller()->webView);
        QCOMPARE(controller()->lastLongitude, QStringLiteral("107.5"));
        QCOMPARE(controller()->lastLatitude, QStringLiteral("-6.9"));
        controller()->openWebView(QStringLiteral("Map"), own("/map.html?ismap=1"));
        const QUrlQuery q(page()->loads.last());
        QCOMPARE(q.queryItemValue(QStringLiteral("last_longitude")), QStringLiteral("107.5"));
        QCOMPARE(q.queryItemValue(QStringLiteral("last_latitude")), QStringLiteral("-6.9"));
        // Only numbers are taken; a closing address without values leaves both empty.
        page()->go(own("/x?last_longitude=1%26evil%3D2&last_latitude=abc"));
        // The value decodes to 1&evil=2. Pasted into the next map address it would add a parameter
        // of its own, so it is dropped whole instead of being cut down to 1.
        QCOMPARE(controller()->lastLongitude, QString());
        QCOMPARE(controller()->lastLatitude, QString());
        page()->go(own("/close.php"));
        QCOMPARE(controller()->lastLongitude, QString());
        // The empty position does not outlast closeWebView(), which brings back the 0 of a fresh
        // start.
        controller()->closeWebView();
        QCOMPARE(controller()->lastLongitude, QStringLiteral("0"));
    }

    // The closes column stands for two checks, the browser being gone and its close action having
    // run once. The camera column is the channel id expected to play, empty for none.
    void steeringOnlyFromTheService_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("camera");
        QTest::newRow("close.php") << own("/pay/close.php?x=1") << true << QString();
        QTest::newRow("camera") << own("/cam?cctv=12&x=1") << true << "12";
        // With both in one address close.php wins: the browser closes and no channel is asked for.
        QTest::newRow("close and camera") << own("/close.php?cctv=12") << true << QString();
        QTest::newRow("foreign close.php") << foreign("/close.php") << false << QString();
        QTest::newRow("foreign camera") << foreign("/cam?cctv=12") << false << QString();
        // This row and the next hold the steering words in the wrong place. A plain text search
        // would find close.php in the query and cctv= inside xcctv=3, so the match has to go by
        // path and by parameter name.
        QTest::newRow("close.php in the query") << own("/page?next=close.php") << false << QString();
        QTest::newRow("cctv inside a value") << own("/page?q=xcctv=3") << false << QString();
    }
    void steeringOnlyFromTheService()
    {
        QFETCH(QString, address);
        QFETCH(bool, closes);
        QFETCH(QString, camera);
        int closed = 0;
        controller()->openWebView(QStringLiteral("Pay"), own("/pay.html"), [&] { ++closed; });
        page()->go(address);
        QCOMPARE(!controller()->webView, closes);
        QCOMPARE(closed, closes ? 1 : 0);
        // A camera address asks the controller to play that channel.
        StreamItem* request = controller()->pendingStream();
        // A missing request and a request without a channel both end as an empty id, which is what
        // the rows without a camera expect.
        const ChannelPtr channel = request ? request->channel : nullptr;
        QCOMPARE(channel ? channel->channel_id.value().toString() : QString(), camera);
        if (channel)
            QCOMPARE(channel->channel_type_id.value(), 8);
    }

    // Opening a second address over an open browser reuses the page, replaces the title and adds
    // its action to the first one's. A single close then runs both, so first and second are each
    // 1.
    void closeActionsStack()
    {
        int first = 0, second = 0;
        controller()->openWebView(QStringLiteral("One"), own("/a.html"), [&] { ++first; });
        controller()->openWebView(QStringLiteral("Two"), own("/b.html"), [&] { ++second; });
        QCOMPARE(root->browserTitle->text(), QStringLiteral("Two"));
        QCOMPARE(page()->loads.size(), 2); // the same page
        tapClose();
        QTRY_VERIFY(!controller()->webView);
        QCOMPARE(first, 1);
        QCOMPARE(second, 1);
        QVERIFY(!root->browserHeaderContainer->isVisible());

        // BACK closes without the close action; a later browser does not run an earlier one.
        controller()->openWebView(QStringLiteral("Three"), own("/c.html"), [&] { ++first; });
        // BACK drops the pending action for good: first stays 1 here and also after the fourth
        // browser is closed, where second alone goes up to 2.
        QVERIFY(root->handleBackKey());
        QVERIFY(!controller()->webView);
        QCOMPARE(first, 1);
        controller()->openWebView(QStringLiteral("Four"), own("/d.html"), [&] { ++second; });
        tapClose();
        QTRY_VERIFY(!controller()->webView);
        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
    }

    // A failed load runs the close action, unlike BACK, and the engine's message is shown in the
    // alert as it came.
    void loadErrorClosesAndSays()
    {
        int closed = 0;
        controller()->openWebView(QStringLiteral("Shop"), own("/shop.html"), [&] { ++closed; });
        page()->fail(QStringLiteral("Host not found"));
        QVERIFY(!controller()->webView);
        QCOMPARE(closed, 1);
        QVERIFY(controller()->alert() && controller()->alert()->isOpen());
        QCOMPARE(controller()->alert()->message(), QStringLiteral("Host not found"));
    }

    void headerAndPlacement()
    {
        // The height follows the screen density: 45 at 160 dpi times 240/160 is 67.5, and the
        // whole part, 67, is expected.
        Platform::setScreenDpi(240);
        AppsServices::getInstance()->apps->font_size = 20;
        QCOMPARE(MainController::browserHeaderHeight(), 67);
        Platform::setScreenDpi(160);
        QCOMPARE(MainController::browserHeaderHeight(), 45);

        // With false as the last argument the header stays only while the page loads, and finish()
        // gives its space to the page. Opened with the default further down, the header remains
        // and just the indicator goes.
        controller()->openWebView(QStringLiteral("Page"), own("/p.html"), {}, false);
        QVERIFY(root->browserHeaderContainer->isVisible());
        QVERIFY(root->browserIndicator->isVisible());
        // The density is still 160 from above, so the header takes 45 of the 720 rows and the page
        // the other 675.
        QCOMPARE(controller()->webView->geometry(), QRect(0, 45, 1280, 720 - 45));
        usermenuShot(root, QStringLiteral("browser_header"));
        page()->finish();
        QVERIFY(!root->browserHeaderContainer->isVisible());
        QCOMPARE(controller()->webView->geometry(), QRect(0, 0, 1280, 720));
        controller()->closeWebView();

        controller()->openWebView(QStringLiteral("Page"), own("/p.html"));
        page()->finish();
        QVERIFY(root->browserHeaderContainer->isVisible());
        QVERIFY(!root->browserIndicator->isVisible());
    }

    // The information channels open the in-app browser themselves, with no handler put in
    // by a test: the City table's web row under its header and close, which return to the
    // channel; a scanned address under "QR Code", over the scanner that stays.
    void infoChannelsOpenTheInAppBrowser()
    {
        InfoActions::resetHandlers();
        CustomPlayerView* host = root->customPlayer;
        controller()->playProduct(std::make_shared<Product>(QJsonObject{
            {QStringLiteral("product_id"), QStringLiteral("4108")},
            {QStringLiteral("title"), QStringLiteral("City services table")},
            {QStringLiteral("channel_type_id"), 15},
            {QStringLiteral("addparam"), QStringLiteral("type_table_layanan")}}));
        QVERIFY(host->datagridView);
        InfoTableView* table = host->datagridView->datagridControl;
        QVERIFY(waitUntil([&] { return table->tableModel()->rowCount() == 6; }));
        // Looked up once all six rows are in. A -1 left in either would make an invalid index, and
        // the click below would have no cell to hit.
        int webRow = -1, button = -1;
        for (int r = 0; r < table->tableModel()->rowCount(); ++r)
            if (table->tableModel()->rows().at(r).value(QStringLiteral("action")) == QStringLiteral("webview"))
                webRow = r;
        for (int c = 0; c < table->tableModel()->columnCount(); ++c)
            if (table->tableModel()->column(c).cell == InfoTableColumn::Cell::Button)
                button = c;
        QVERIFY(webRow >= 0 && button >= 0);
        // The click needs a laid-out window, since the cell's rectangle is read from the table on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(root));
        const QRect cell = table->visualRect(table->tableModel()->index(webRow, button));
        // visualRect() is in viewport coordinates and item views take their mouse input there, so
        // the click goes to the viewport and not to the table.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());

        QVERIFY(controller()->webView);
        // Comparing the whole list also shows that the address was loaded once and with nothing
        // added.
        QCOMPARE(page()->loads, QList<QUrl>{QUrl(own("/info/puskesmas.html"))});
        QCOMPARE(root->browserTitle->text(), QString());
        QVERIFY(root->browserHeaderContainer->isVisible());
        QVERIFY(root->browserClose->isVisible());
        page()->finish();
        tapClose();
        QTRY_VERIFY(!controller()->webView);
        // Back on the channel, its table as it was.
        QVERIFY(host->isVisible());
        QVERIFY(host->datagridView->isVisible());
        QCOMPARE(table->tableModel()->rowCount(), 6);

        host->playQrCode();
        // A still picture of the address takes the camera's place. The source has to hold its
        // frame before capture() is called.
        auto* source = new ImageFrameSource;
        host->myQrCodeView->setFrameSource(source);
        source->setFrame(QrImages::frame(own("/info/puskesmas.html"), 640, 480));
        host->myQrCodeView->capture();
        QVERIFY(waitUntil([&] { return controller()->webView; }));
        QCOMPARE(root->browserTitle->text(), QStringLiteral("QR Code"));
        QCOMPARE(page()->loads.last(), QUrl(own("/info/puskesmas.html")));
        QVERIFY(host->myQrCodeView->isVisible());
        tapClose();
        QTRY_VERIFY(!controller()->webView);
        QVERIFY(host->myQrCodeView->isVisible());
    }

    void onlyWebAddresses()
    {
        // An address without a web scheme is refused before a browser comes up, so webView stays
        // null and there is nothing to close.
        for (const QString& a : {QStringLiteral(""), QStringLiteral("file:///etc/passwd"),
                                 QStringLiteral("javascript:alert(1)"), QStringLiteral("market://x")}) {
            controller()->openWebView(QStringLiteral("X"), a);
            QVERIFY(!controller()->webView);
        }
    }
};

QTEST_MAIN(TestBrowser)
#include "tst_Browser.moc"
