// The share panel against the stand-in: the target list loaded once, the two forms of a
// target's address with hostile texts, and where each address may go.
#include "../usermenu/UserMenuTestSupport.h"
#include "FakeWebPage.h"
#include "StandinFixture.h"
#include "TraceCapture.h"
#include "client/components/SystemBrowser.h"
#include "client/share/ItemShareTargetRenderer.h"
#include "client/views/PrivacyView.h"
#include "client/share/ShareView.h"
#include "client/web/WebView.h"
#include "foundation/model/Product.h"
#include "foundation/services/ProductServices.h"
#include "foundation/services/Settings.h"

#include <QListView>

namespace {
// Must equal the path the panel requests: the tests count requests and plant answers under it, and
// a mismatch would make listLoadedOnce() count 0.
const QString kShareList = QStringLiteral("/api108/v2/services/share_list");

SharePtr target(const QString& api, const QString& shareUrl = QStringLiteral("https://s.example/p/"),
                const QString& description = QStringLiteral("d"))
{
    return std::make_shared<Share>(QJsonObject{{QStringLiteral("share_name"), QStringLiteral("T")},
                                               {QStringLiteral("api_url"), api},
                                               {QStringLiteral("share_url"), shareUrl},
                                               {QStringLiteral("title"), QStringLiteral("Target title")},
                                               {QStringLiteral("description"), description},
                                               {QStringLiteral("tag"), QStringLiteral("tv")},
                                               {QStringLiteral("share_account"), QStringLiteral("@acc")}});
}

// The null menu_id is there to appear as 0 in the middle of "12/0/3", between the id and the
// product_type. product_id and content_id are both 12, so these tests do not tell which of the two
// ends up in the address.
ProductPtr item(const QString& title)
{
    return std::make_shared<Product>(QJsonObject{{QStringLiteral("product_id"), QStringLiteral("12")},
                                                 {QStringLiteral("content_id"), QStringLiteral("12")},
                                                 {QStringLiteral("menu_id"), QJsonValue()},
                                                 {QStringLiteral("product_type"), QStringLiteral("3")},
                                                 {QStringLiteral("title"), title}});
}
} // namespace

class TestShareView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* root = nullptr;
    // Addresses that reached the system opener, in order. They are recorded instead of opened, so
    // an empty list means nothing left the program.
    QList<QUrl> handed;
    // Goes through root on each call, so it follows the new view when backKeyOnDevices() reopens
    // it. A stored pointer would dangle there.
    ShareView* panel() const { return root->shareView; }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        standin = std::make_unique<StandinFixture>();
        FakeWebPage::install();
        // Returning true reports the address as opened. The lambda captures this, which is why
        // cleanupTestCase() has to replace it before the object goes away.
        SystemBrowser::setOpener([this](const QUrl& u) {
            handed.append(u);
            return true;
        });
    }
    // Leftovers are cleared before the root opens, so the view starts from a plain edition and a
    // reset server. Product and customer are put on the panel directly afterwards, as they belong
    // to this root's panel and are lost with it.
    void init()
    {
        freshStart();
        standin->reset();
        // Drops the promocode_list entry that promoCodeForm() sets; with it, shareAddress() would
        // ignore the templates the other tests rely on.
        setEdition({});
        handed.clear();
        TraceCapture::lines().clear();
        root = openRoot();
        panel()->product = item(QStringLiteral("News"));
        panel()->customer_id = QStringLiteral("C77");
    }
    void cleanup() { closeRoot(); }
    void cleanupTestCase()
    {
        SystemBrowser::setOpener({});
        FakeWebPage::install(false);
        TraceCapture::uninstall();
    }

    // Covers three states of the product: filled, made from an empty record, and absent. Only the
    // absent one falls back to the target's own share_url and title.
    void sharePageAndTitle()
    {
        const SharePtr t = target(QString(), QStringLiteral("S"));
        QCOMPARE(panel()->getSharePage(*t), QStringLiteral("S12/0/3"));
        QCOMPARE(panel()->getShareTitle(*t), QStringLiteral("News"));
        // The control bar's item: made from an empty record.
        panel()->product = std::make_shared<Product>(QJsonObject{});
        // Missing menu and type both turn into 0. Only the tail is compared, so the test leaves
        // open what an empty record gives for the id.
        QVERIFY(panel()->getSharePage(*t).endsWith(QLatin1String("/0/0")));
        panel()->product.reset();
        QCOMPARE(panel()->getSharePage(*t), QStringLiteral("S"));
        QCOMPARE(panel()->getShareTitle(*t), QStringLiteral("Target title"));
    }

    // Each row is a template with the values to put in it and the complete address expected. The
    // share_url is fixed in the test function, since just one row uses it.
    void templateFilledOnceAndEncoded_data()
    {
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        QTest::newRow("title twice, spaces encoded")
            << "https://x.example/s?a=%title%&b=%title%" << "Late news" << "d"
            << "https://x.example/s?a=Late%20news&b=Late%20news";
        // The page address is completed first and encoded as a whole afterwards, so its own colon
        // and slashes become %3A and %2F and cannot be read as part of the outer address.
        QTest::newRow("share page as one component")
            << "https://x.example/s?u=%share_url%" << "N" << "d"
            << "https://x.example/s?u=https%3A%2F%2Fs.example%2Fp%2F12%2F0%2F3";
        // The ampersand written in the template still separates t from n, while the one inside the
        // title becomes %26. Quotes and parentheses are encoded as well: ' gives %27 and ( gives
        // %28.
        QTest::newRow("quotes and ampersand stay inside their value")
            << "https://x.example/s?t=%title%&n=%app_name%" << "Tom & \"Jerry's\" (1)" << "d"
            << "https://x.example/s?t=Tom%20%26%20%22Jerry%27s%22%20%281%29&n=Kavro%20TV";
        // Pins replacement in a single pass. The description brings its own %title%, which must
        // come out as %25title%25; replacing one placeholder after another could have put "News"
        // there.
        QTest::newRow("a placeholder inside a value is not replaced")
            << "https://x.example/s?d=%description%&t=%title%" << "News" << "see %title% & %tag%"
            << "https://x.example/s?d=see%20%25title%25%20%26%20%25tag%25&t=News";
        // %medsos_account% is filled from the target's share_account, and "@acc" is encoded to
        // %40acc. The template need not be a web address for this.
        QTest::newRow("every placeholder")
            << "sms:?body=%tag%-%medsos_account%-%description%" << "N" << "x y"
            << "sms:?body=tv-%40acc-x%20y";
        QTest::newRow("unknown and lone percent signs kept")
            << "https://x.example/%other%/100%" << "N" << "d" << "https://x.example/%other%/100%";
    }
    // The product is rebuilt for each row because %title% takes the product's title; the target's
    // own "Target title" would show up only without a product.
    void templateFilledOnceAndEncoded()
    {
        QFETCH(QString, api);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        panel()->product = item(title);
        QCOMPARE(panel()->shareAddress(*target(api, QStringLiteral("https://s.example/p/"), description)),
                 expected);
    }

    // With promocode_list in the edition the api_url template is left aside. The address is
    // share_url, product id and customer id, closed by a slash: "S/" + "12/" + "C77/".
    void promoCodeForm()
    {
        setEdition({QStringLiteral("promocode_list")});
        const SharePtr t = target(QStringLiteral("https://x.example/%title%"), QStringLiteral("S/"));
        QCOMPARE(panel()->shareAddress(*t), QStringLiteral("S/12/C77/"));
        // The customer id cannot add path steps or parameters.
        panel()->customer_id = QStringLiteral("../x?y=1");
        QCOMPARE(panel()->shareAddress(*t), QStringLiteral("S/12/..%2Fx%3Fy%3D1/"));

        // Nobody signed in: the sign-in panel instead of an address without a customer.
        panel()->customer_id.clear();
        // Shown first, so that the later check for a hidden panel proves doShare() hid it.
        panel()->show();
        panel()->doShare(t);
        QVERIFY(!panel()->isVisible());
        QCOMPARE(root->currentState(), MainView::privacyState);
        QCOMPARE(root->privacyView->currentState(), PrivacyView::profileState);
        QVERIFY(handed.isEmpty());
    }

    // Walks the three ways out of doShare(): the panel's own page for web addresses, the system
    // opener for permitted schemes, and a refusal that leaves a trace line.
    void addressesGoWhereTheyMay()
    {
        // The space after the comma is deliberate: entries are separated by commas and may carry
        // blanks. mailto and sms are not listed here and pass all the same.
        Settings::instance().set(QStringLiteral("share/messenger_schemes"), QStringLiteral("whatsapp, tg"));
        panel()->show();
        // Web addresses open in the panel's own page.
        panel()->doShare(target(QStringLiteral("https://x.example/s?t=%title%")));
        QVERIFY(panel()->webView->isOpen());
        QVERIFY(!panel()->shareOptList->isVisible());
        // The fake page records what it was asked to load, so this checks the filled template:
        // %title% has become "News".
        QCOMPARE(FakeWebPage::last()->loads.last(), QUrl(QStringLiteral("https://x.example/s?t=News")));
        QCOMPARE(panel()->webView->browserTitle->text(), QStringLiteral("Target title"));
        // Closing shuts the page first, then the panel.
        panel()->onCloseView();
        QVERIFY(!panel()->webView->isOpen());
        QVERIFY(panel()->isVisible());
        QVERIFY(panel()->shareOptList->isVisible());

        struct Case
        {
            QString api;
            // True expects exactly one recorded address and no "Share not opened" line; false
            // expects the reverse.
            bool handedOver;
        };
        const Case cases[] = {
            {QStringLiteral("mailto:?subject=%title%"), true},
            {QStringLiteral("sms:?body=%title%"), true},
            {QStringLiteral("whatsapp://send?text=%title%"), true},
            {QStringLiteral("javascript:alert(%title%)"), false},
            {QStringLiteral("file:///etc/passwd"), false},
            {QStringLiteral("intent://x#Intent;end"), false},
            {QStringLiteral("Https://x.example/"), false}, // not "http": the system, which refuses it
        };
        for (const Case& c : cases) {
            // Both records are emptied on each turn, because contains() looks through all captured
            // lines and an earlier refusal would otherwise count for the next case.
            handed.clear();
            TraceCapture::lines().clear();
            panel()->doShare(target(c.api));
            QCOMPARE(handed.size(), c.handedOver ? 1 : 0);
            QCOMPARE(TraceCapture::contains(QStringLiteral("Share not opened")), !c.handedOver);
            QVERIFY(!panel()->webView->isOpen());
        }
        // "http" that is not a web address is refused too.
        panel()->doShare(target(QStringLiteral("httpx://x.example/")));
        // "httpx" begins with the letters of "http", so a test of the first four letters alone
        // would have loaded it in the page.
        QVERIFY(!panel()->webView->isOpen());
        Settings::instance().remove(QStringLiteral("share/messenger_schemes"));
    }

    void listLoadedOnce()
    {
        panel()->getShareList();
        // The answer arrives through the event loop, so the size is polled rather than read
        // straight after the call.
        QTRY_COMPARE(panel()->medsosList.size(), 2);
        QCOMPARE(panel()->medsosList.at(1)->share_name.toString(), QStringLiteral("Share page"));
        QCOMPARE(panel()->shareOptList->model()->rowCount(), 2);
        QVERIFY(panel()->medsosList.at(1)->api_url.toString().startsWith(standin->baseUrl()));
        panel()->getShareList();
        // Gives a second request, if one were sent, time to reach the server. Counting at once
        // would find 1 even if the panel had asked again.
        QTest::qWait(50);
        QCOMPARE(standin->server().requestsTo(kShareList).size(), 1);

        // The shared service's answers of the same type reach nobody here.
        ProductServices::getInstance()->dispatchEvent(HttpUtilEvent(
            ProductServices::COMPLETED, QJsonObject{{QStringLiteral("rcode"), 1},
                                                    {QStringLiteral("share_list"), QJsonArray()}}));
        ProductServices::getInstance()->dispatchEvent(Event(ProductServices::HTTP_ERROR));
        // Had the panel listened to the shared instance, the empty share_list in the event above
        // would have replaced its two targets.
        QCOMPARE(panel()->medsosList.size(), 2);
    }

    // Separates two kinds of failure: an answer with rcode 0 leaves the panel open and the list
    // unloaded, while a broken connection closes the panel.
    void refusedThenFailedLoads()
    {
        standin->server().setAnswer(kShareList, R"({"rcode":0,"message":"no"})");
        panel()->show();
        panel()->getShareList();
        QTRY_COMPARE(standin->server().requestsTo(kShareList).size(), 1);
        // A request seen by the server is not yet an answer handled by the panel, so the checks
        // that nothing changed wait a little.
        QTest::qWait(50);
        QVERIFY(panel()->medsosList.isEmpty());
        QVERIFY(panel()->isVisible());
        // Refused: the next call asks again; a dropped connection closes the panel.
        standin->server().clearAnswers();
        standin->server().setBehaviour(kShareList, StandinBehaviour{0, true});
        panel()->getShareList();
        QTRY_VERIFY(!panel()->isVisible());
        // A lower bound: the refused request and the dropped one make two, and the test does not
        // fix how often a dropped one is tried.
        QVERIFY(standin->server().requestsTo(kShareList).size() >= 2);
        QVERIFY(panel()->medsosList.isEmpty());
    }

    void tilesShareFromTheirIconOnly()
    {
        panel()->getShareList();
        QTRY_COMPARE(panel()->medsosList.size(), 2);
        root->setCurrentState(QString());
        panel()->show();
        panel()->raise();
        QListView* grid = panel()->shareOptList;
        // The grid needs its final layout before visualRect() is read, or the clicks below would
        // aim at the wrong place.
        QVERIFY(QTest::qWaitForWindowExposed(root));
        const QRect tile = grid->visualRect(grid->model()->index(1, 0));
        QCOMPARE(ItemShareTargetRenderer::parentView(grid), panel());
        // The name is not a control.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(tile.center().x(), tile.bottom() - 4));
        QVERIFY(!panel()->webView->isOpen());
        // The renderer itself supplies the icon's rectangle, so the click follows any change to
        // the tile's layout.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          ItemShareTargetRenderer::iconRect(tile).center());
        QVERIFY(panel()->webView->isOpen());
        QVERIFY(FakeWebPage::last()->loads.last().toString().startsWith(standin->baseUrl() +
                                                                       QStringLiteral("/share/page.html?u=")));
        FakeWebPage::last()->finish();
        usermenuShot(root, QStringLiteral("share_page"));
        // With the page open, one call closes only the page, so the grid is visible again for the
        // second picture.
        panel()->onCloseView();
        // The icons arrive from the stand-in; the target without one shows its name alone.
        QTRY_VERIFY(!grid->model()->index(1, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        // Checked after the other icon has arrived; earlier, a null here could merely mean that
        // loading was still under way.
        QVERIFY(grid->model()->index(0, 0).data(Qt::DecorationRole).isNull());
        usermenuShot(root, QStringLiteral("share_targets"));
    }

    void backKeyOnDevices()
    {
        // init() has already opened a root under the previous setting, so the architecture is set
        // first and the root opened again to be built under it.
        Platform::setCpuArchitecture(QStringLiteral("ARM"));
        closeRoot();
        root = openRoot();
        // init() gave its product to the panel that has just been closed, so the new one needs its
        // own.
        panel()->product = item(QStringLiteral("News"));
        panel()->show();
        panel()->doShare(target(QStringLiteral("https://x.example/")));
        QVERIFY(panel()->webView->isOpen());
        // Escape takes the same two steps as onCloseView(): the first press shuts the page, the
        // second the panel.
        QTest::keyClick(panel(), Qt::Key_Escape);
        QVERIFY(!panel()->webView->isOpen());
        QVERIFY(panel()->isVisible());
        QTest::keyClick(panel(), Qt::Key_Escape);
        QVERIFY(!panel()->isVisible());
    }
};

QTEST_MAIN(TestShareView)
#include "tst_ShareView.moc"
