// The product list against the stand-in: the given first page, paging by the echoed filter
// with its throttle and end, galleries, search, stale answers and the two layouts.
#include "TestImages.h"
#include "MenuTestSupport.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/detail/VideoDetailView.h"
#include "client/views/ReminderView.h"
#include "client/core/MainView.h"
#include "client/menu/MenuView.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/VideoListView.h"
#include "client/media/PlayerView.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/services/ProductServices.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListView>

namespace {

// Used both to script the server's answers and to look up the requests it received, so a test that
// answers one path also counts on exactly that path.
const QString kListPath = QStringLiteral("/api108/v2/product/product_list");
const QString kDetailPath = QStringLiteral("/api108/v2/product/product_detail");

// Products handed over by the caller carry ids g0, g1 and so on, while those served by page() are
// p0, p1, so a check on an id tells where an entry came from. The type decides whether the list
// treats them as videos or as a photo gallery.
RecordList<Product> items(int count, const QString& type = QStringLiteral("vod"))
{
    RecordList<Product> out;
    for (int i = 0; i < count; ++i)
        out << std::make_shared<Product>(QJsonObject{{QStringLiteral("product_id"), QStringLiteral("g%1").arg(i)},
                                                     {QStringLiteral("title"), QStringLiteral("Item %1").arg(i)},
                                                     {QStringLiteral("content_type"), type}});
    return out;
}

// The echoed "page" is an item offset and not a page number, and it is also the number of the
// first id. For example page(10, 24, 50) holds p10 to p33 and echoes page 10 with limit 24, from
// which the list derives 34 as its next offset. The total is sent as a string.
QByteArray page(int first, int count, int total, int limit = 24)
{
    QJsonArray list;
    for (int i = first; i < first + count; ++i)
        list.append(QJsonObject{{QStringLiteral("product_id"), QStringLiteral("p%1").arg(i)},
                                {QStringLiteral("title"), QStringLiteral("Product %1").arg(i)},
                                {QStringLiteral("content_type"), QStringLiteral("vod")}});
    return json({{QStringLiteral("rcode"), 1},
                 {QStringLiteral("product_list"), list},
                 {QStringLiteral("filter"), QJsonObject{{QStringLiteral("page"), first},
                                                        {QStringLiteral("limit"), limit},
                                                        {QStringLiteral("totalitem"), QString::number(total)}}}});
}

QByteArray pngOf(const QColor& colour, int side = 8)
{
    return TestImages::filledPng(colour, {side, side});
}

// The total goes in only together with given items; with an empty list both keys are left out and
// the value passed as total has no effect. The menu id 21 and the title are what later checks look
// for in requests and in the list.
QVariantMap fields(const RecordList<Product>& given = {}, int total = 0)
{
    QVariantMap f{{QStringLiteral("menu_id"), QStringLiteral("21")},
                  {QStringLiteral("title"), QStringLiteral("Action")},
                  {QStringLiteral("page"), 0}};
    if (!given.isEmpty()) {
        f.insert(QStringLiteral("content_list"), QVariant::fromValue(given));
        f.insert(QStringLiteral("content_total"), total);
    }
    return f;
}

} // namespace

class TestVideoList : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* view = nullptr;
    VideoListView* list = nullptr;

    QList<StandinRequest> sent() const { return standin->server().requestsTo(kListPath); }
    // Returns at once when no request is outstanding. It is therefore no proof that one was sent,
    // and the tests check the requests as well.
    bool idle() { return waitUntil([&] { return !list->isRequestProcessing; }); }

private Q_SLOTS:
    void initTestCase()
    {
        standin = std::make_unique<StandinFixture>();
        freshEdition();
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        list = view->videoListView;
    }
    void init()
    {
        QVERIFY(waitUntil([&] { return !view->menuView->isRequestingMenu; }));
        standin->reset();
        list->hide(); // no fill-up requests of its own while a test counts them
        // The filter sits in a singleton and is overwritten by what the server echoes. Emptying it
        // keeps one test's offset or search key out of the next one's paging.
        ProductServices::getInstance()->filter = QVariantMap();
        MenuPager::throttleMs = 300;
        // No throttle of an earlier test's paging holds this one back.
        QVERIFY(waitUntil([&] { return !list->loadMoreTimer()->isActive(); }));
    }
    void cleanupTestCase()
    {
        delete view;
        standin.reset();
    }

    // Ten given of fifty: the first request asks from 10, the next from the echoed 10 + 24;
    // one request per throttle period; an empty page ends the list.
    void pagingFromGivenItems()
    {
        // The offsets follow from the counts: ten given items make the first request start at 10,
        // 10 + 24 gives 34 for the second, and 34 + 16 reaches the total of 50.
        standin->server().setAnswerSequence(kListPath, {page(10, 24, 50), page(34, 16, 50), page(50, 0, 50)});
        list->getProductList(fields(items(10), 50));
        // Checked before the event loop runs: the given items are in the list at once, without
        // waiting for the server.
        QCOMPARE(list->productArray.size(), 10);
        QVERIFY(idle());
        QCOMPARE(sent().at(0).fields.value(QStringLiteral("page")), QStringLiteral("10"));
        QCOMPARE(sent().at(0).fields.value(QStringLiteral("limit")), QStringLiteral("24"));
        QCOMPARE(sent().at(0).fields.value(QStringLiteral("menu_id")), QStringLiteral("21"));
        QCOMPARE(list->productArray.size(), 34);
        QCOMPARE(list->totalItem(), 50);
        QVERIFY(!list->noMore);
        list->loadMoreContent();
        list->loadMoreContent(); // outstanding: nothing
        QVERIFY(idle());
        list->loadMoreContent(); // throttled: nothing
        QCOMPARE(sent().size(), 2);
        QCOMPARE(sent().at(1).fields.value(QStringLiteral("page")), QStringLiteral("34"));
        QCOMPARE(list->productArray.size(), 50);
        QVERIFY(list->noMore); // the total is reached
        // Waits out the throttle, so that only the reached end can be what holds back the next
        // request.
        QTest::qWait(MenuPager::throttleMs + 100);
        list->loadMoreContent();
        QCOMPARE(sent().size(), 2);
    }

    void completeGivenListSendsNothing()
    {
        // Twelve items of a total of twelve: the list is complete from the start, so neither
        // opening it nor asking for more may reach the server. The short wait gives a wrongly sent
        // request time to arrive and be counted.
        list->getProductList(fields(items(12), 12));
        list->loadMoreContent();
        QTest::qWait(100);
        QVERIFY(sent().isEmpty());
        QVERIFY(list->noMore);
    }

    // No given items: the first page asks from 0; a later empty page ends the list.
    void pagingFromNothing()
    {
        // Both pages report a total of 0, which must not be read as a list already complete: after
        // 24 items the list still asks on, and it is the empty second page that ends it.
        standin->server().setAnswerSequence(kListPath, {page(0, 24, 0), page(24, 0, 0)});
        list->getProductList(fields());
        QVERIFY(idle());
        QCOMPARE(sent().at(0).fields.value(QStringLiteral("page")), QStringLiteral("0"));
        list->loadMoreContent();
        QVERIFY(idle());
        QCOMPARE(sent().at(1).fields.value(QStringLiteral("page")), QStringLiteral("24"));
        QVERIFY(list->noMore);
        QCOMPARE(list->productArray.size(), 24);
    }

    // A new list while an earlier answer is out: the earlier answer never lands.
    void staleAnswerDropped()
    {
        // The two answers differ in size and ids, three items from p100 against two from p0, so
        // the final checks show which of them landed. The long wait leaves room for the earlier
        // answer to come in after the newer one.
        standin->server().setAnswer(kListPath, page(100, 3, 3));
        standin->server().setBehaviour(kListPath, {0, false, 400});
        list->getProductList(fields());
        standin->server().clearBehaviours();
        standin->server().setAnswer(kListPath, page(0, 2, 2));
        list->getProductList(fields());
        QTest::qWait(700);
        QCOMPARE(list->productArray.size(), 2);
        QCOMPARE(list->productArray.first()->product_id.value(), QStringLiteral("p0"));
    }

    void failureAndRetry()
    {
        // A failure must leave the list usable: the five given items stay, the processing flag is
        // cleared and noMore stays false. If either flag were left set, loadMoreContent could not
        // ask for the missing items again.
        standin->server().setBehaviour(kListPath, {503});
        list->getProductList(fields(items(5), 20));
        QVERIFY(waitUntil([&] { return list->message() == QStringLiteral("Error Connection"); }));
        QVERIFY(!list->isRequestProcessing);
        QVERIFY(!list->noMore);
        QCOMPARE(list->productArray.size(), 5);
    }

    void galleryFirstOpensAtOnce()
    {
        // The comparison is between shared pointers, so the controller must have been handed the
        // very object from the given list, and that before getProductList returns, since nothing
        // here waits.
        const RecordList<Product> photos = items(3, QStringLiteral("photo_gallery"));
        list->getProductList(fields(photos, 3));
        QCOMPARE(view->controller()->lastRequestedProduct(), photos.first());
    }

    // Searching keeps the list's menu and title, drops the given items and starts at 0.
    void searchFromTheKeyboard()
    {
        // Twelve of twelve sends no request, so the last request seen below belongs to the search.
        // The list also takes its menu id and title from this call.
        list->getProductList(fields(items(12), 12));
        standin->server().setAnswer(kListPath, page(0, 2, 2));
        list->searchInput->setText(QStringLiteral("harbour"));
        // Emits the signal of the inner line edit directly, which takes the path of the Enter key
        // without needing keyboard focus; the list is hidden during this test.
        Q_EMIT list->searchInput->textInput()->returnPressed();
        QVERIFY(idle());
        const StandinRequest r = sent().last();
        QCOMPARE(r.fields.value(QStringLiteral("search_key")), QStringLiteral("harbour"));
        QCOMPARE(r.fields.value(QStringLiteral("menu_id")), QStringLiteral("21"));
        QCOMPARE(r.fields.value(QStringLiteral("page")), QStringLiteral("0"));
        QCOMPARE(list->title(), QStringLiteral("Action"));
        QCOMPARE(list->productArray.size(), 2);
        const int before = int(sent().size());
        // A key of blanks only is no search: no request goes out.
        list->search(QStringLiteral("  "));
        QCOMPARE(int(sent().size()), before);
    }

    // A new list pages with its own query: after its first page failed, the filter an
    // earlier search left (with its search key) is not taken up.
    void newListNeverPagesWithAnEarlierFilter()
    {
        // Takes a normal page and patches its echoed filter to carry the search key and an empty
        // menu id. This is the state that would spoil the next list if it were reused.
        QJsonObject searched = QJsonDocument::fromJson(page(0, 2, 2)).object();
        QJsonObject echoed = searched.value(QStringLiteral("filter")).toObject();
        echoed.insert(QStringLiteral("search_key"), QStringLiteral("harbour"));
        echoed.insert(QStringLiteral("menu_id"), QString());
        searched.insert(QStringLiteral("filter"), echoed);
        standin->server().setAnswer(kListPath, QJsonDocument(searched).toJson());
        list->search(QStringLiteral("harbour"));
        QVERIFY(idle());
        // Makes sure the search did leave a filter behind; with an empty one the rest of the test
        // would pass without showing anything.
        QVERIFY(!ProductServices::getInstance()->filter.value().isEmpty());

        // The first page of the new list fails, so no fresh filter is echoed to replace the old
        // one. The next request has to be built from the list's own query: menu 21, offset 0 and
        // no search key.
        standin->server().setBehaviour(kListPath, {503});
        list->getProductList(fields());
        QVERIFY(waitUntil([&] { return list->message() == QStringLiteral("Error Connection"); }));
        standin->server().clearBehaviours();
        standin->server().setAnswer(kListPath, page(0, 3, 3));
        list->loadMoreContent();
        QVERIFY(idle());
        const StandinRequest next = sent().last();
        QVERIFY(!next.fields.contains(QStringLiteral("search_key")));
        QCOMPARE(next.fields.value(QStringLiteral("menu_id")), QStringLiteral("21"));
        QCOMPARE(next.fields.value(QStringLiteral("page")), QStringLiteral("0"));
        QCOMPARE(list->productArray.size(), 3);
    }

    // A search pages on with its key, the echoed filter holding only the paging; a list that
    // holds its total asks nothing more (no result twice).
    void searchPagesWithItsKeyAndEndsAtItsTotal()
    {
        // The filter page() echoes holds only page, limit and total, so the search key in the
        // second request can only come from the list's own query. The offsets run 0 + 24 = 24,
        // then 24 + 6 = 30, which is the total.
        standin->server().setAnswerSequence(kListPath, {page(0, 24, 30), page(24, 6, 30)});
        list->search(QStringLiteral("harbour"));
        QVERIFY(idle());
        list->loadMoreContent();
        QVERIFY(idle());
        QCOMPARE(sent().size(), 2);
        QCOMPARE(sent().at(1).fields.value(QStringLiteral("search_key")), QStringLiteral("harbour"));
        QCOMPARE(sent().at(1).fields.value(QStringLiteral("page")), QStringLiteral("24"));
        QCOMPARE(list->productArray.size(), 30);
        QVERIFY(list->noMore);

        standin->server().setAnswer(kListPath, page(0, 2, 2));
        list->search(QStringLiteral("pelma"));
        QVERIFY(idle());
        QVERIFY(list->noMore);
        QTest::qWait(MenuPager::throttleMs + 100);
        list->loadMoreContent();
        // Two requests for the first search and one for the second. A fourth would mean the
        // finished list had asked again and could have added the same two results twice.
        QCOMPARE(sent().size(), 3);
        QCOMPARE(list->productArray.size(), 2);
    }

    // A gallery opened from a list grows with the list's pages, and asking for the photo
    // after the last one fetches the next page and shows it.
    void galleryGrowsWithThePages()
    {
        // Builds an ordinary page and swaps the content type in the finished JSON text. The quotes
        // are part of the search pattern, so only the complete value "vod" is replaced.
        auto photoPage = [](int first, int count, int total) {
            QByteArray body = page(first, count, total, 2); // the server pages by two
            return body.replace("\"vod\"", "\"photo_gallery\"");
        };
        // Two photos are given of five. The list fetches p2 and p3 from offset 2 by itself, and p4
        // from offset 4 is left for the player to ask for.
        standin->server().setAnswerSequence(kListPath, {photoPage(2, 2, 5), photoPage(4, 1, 5)});
        const RecordList<Product> photos = items(2, QStringLiteral("photo_gallery"));
        list->getProductList(fields(photos, 5));
        PlayerView* player = view->mainPlayer;
        // Kept for the whole test on purpose: the pages must be added to this same channel object,
        // which the player is already showing, and not to a new one.
        const ChannelPtr gallery = player->channel();
        QVERIFY(gallery);
        QCOMPARE(gallery->channel_type_id.value(), 18);
        QVERIFY(idle());
        QCOMPARE(gallery->product_list.value().size(), 4);
        for (int i = 0; i < 3; ++i)
            player->playNextGallery();
        // Index 3 is the last of the four photos loaded so far, and the next page is on its way.
        // Once it lands, the index moves on to 4 without a further call to playNextGallery.
        QCOMPARE(player->playListIdx, 3);
        QVERIFY(waitUntil([&] { return gallery->product_list.value().size() == 5; }));
        QCOMPARE(sent().size(), 2);
        QCOMPARE(sent().at(1).fields.value(QStringLiteral("page")), QStringLiteral("4"));
        QCOMPARE(player->playListIdx, 4);
        QCOMPARE(gallery->product_list.value().at(4)->product_id.value(), QStringLiteral("p4"));
        // At the list's end a further report asks nothing.
        QVERIFY(list->noMore);
        player->playNextGallery();
        QTest::qWait(100);
        QCOMPARE(sent().size(), 2);
    }

    void layoutsAndPlay()
    {
        // The answer is empty, so the list stays at the ten given items of forty. That leaves it
        // short of a full page when it is maximized below.
        standin->server().setAnswer(kListPath, page(10, 0, 40));
        list->getProductList(fields(items(10), 40));
        QVERIFY(idle());
        list->setMinimize();
        QVERIFY(!list->isFullscrren());
        const int before = int(sent().size());
        list->setMaximize(); // fewer than 24: the next page
        QVERIFY(list->isFullscrren());
        QVERIFY(waitUntil([&] { return int(sent().size()) == before + 1; }));
        // A second call must leave the list maximized; setMaximize sets the state and does not
        // toggle it.
        list->setMaximize();
        QVERIFY(list->isFullscrren());
        list->play(); // nothing selected: back to the strip only
        QVERIFY(!list->isFullscrren());
        // Selecting through the view's current index is enough to set the list's product; play and
        // playPip then work on that product.
        list->productList->setCurrentIndex(list->productList->model()->index(3, 0));
        QCOMPARE(list->product, list->productArray.at(3));
        list->playPip();
        QCOMPARE(view->controller()->lastPipProduct(), list->productArray.at(3));
    }

    // A poster that names a width is asked for with "&w=200" after it and cached as
    // "_200" and its id, apart from the other sizes; without one the placeholder shows.
    void posterAddressAndCache()
    {
        const QByteArray png = pngOf(Qt::red);
        const QString thumb = QStringLiteral("/media/thumbnail");
        standin->server().setAnswer(thumb, png, 200, "image/png");
        RecordList<Product> two = items(2);
        // The address already names a width of 85. The list appends its own parameter and leaves
        // the first in place, so the request carries both, as the check on UrlRole shows.
        two[0]->thumbnail = Text(standin->baseUrl() + thumb + QStringLiteral("?id=poster7.png&w=85"));
        const QString cached = ImageUtil::cacheFolder() + QStringLiteral("/_200poster7.png");
        // A file left by an earlier run would satisfy the wait below straight away, and no request
        // would be sent to count.
        QFile::remove(cached);
        list->getProductList(fields(two, 2));
        list->show();
        QAbstractItemModel* m = list->productList->model();
        QCOMPARE(m->index(0, 0).data(MenuStripModel::UrlRole).toString(),
                 standin->baseUrl() + thumb + QStringLiteral("?id=poster7.png&w=85&w=200"));
        QCOMPARE(m->index(1, 0).data(MenuStripModel::UrlRole).toString(), QString());
        // Schedules a repaint at each poll until the file appears. The count of one request
        // afterwards shows that repainting the same entry does not fetch its picture again.
        QVERIFY(waitUntil([&] {
            list->productList->viewport()->update();
            return QFileInfo::exists(cached);
        }));
        QCOMPARE(standin->server().requestsTo(thumb).size(), 1);
        // The name without a size prefix must stay free, or pictures of different widths would
        // overwrite each other in the cache.
        QVERIFY(!QFileInfo::exists(ImageUtil::cacheFolder() + QStringLiteral("/poster7.png")));
        list->hide();
    }

    // Stepping through the list with the arrows: each step shows the entry in the pane at
    // once, back in its detail state; the full detail comes from the stand-in for the item
    // the steps stop on, with one request for the whole run of steps.
    void selectionFillsTheDetailPane()
    {
        // Long enough for the four key presses below to fall within one delay, so they can end in
        // a single request. The value is static and stays set for later tests, which is why the
        // tests that depend on it set it themselves.
        VideoListView::detailDelayMs = 150;
        RecordList<Product> given = items(6);
        given[4]->product_id = Text(QStringLiteral("2101")); // its detail is a fixture
        list->getProductList(fields(given, 6));
        list->show();
        VideoDetailView* pane = list->detailView;
        list->productList->setFocus();
        list->productList->setCurrentIndex(list->productList->model()->index(0, 0));
        // Puts the pane into another state first, so that the step to row 1 has something to
        // reset. Without this the state check would hold even if selecting an entry never touched
        // the state.
        pane->setCurrentState(VideoDetailView::commentState);
        for (int row = 1; row <= 4; ++row) {
            QTest::keyClick(list->productList, Qt::Key_Right);
            QCOMPARE(list->product, given.at(row));
            // No waiting here: the pane shows the list's own entry as soon as the key is handled,
            // before any detail has been requested.
            QCOMPARE(pane->product.value(), given.at(row));
            QCOMPARE(pane->currentState(), VideoDetailView::detailState);
        }
        // The pane first holds the list's entry and later a different object built from the detail
        // answer. Comparing pointers tells the two apart even though both stand for product 2101.
        QVERIFY(waitUntil([&] {
            const ProductPtr shown = pane->product.value();
            return shown && shown != given.at(4) && !standin->server().requestsTo(kDetailPath).isEmpty();
        }));
        QCOMPARE(pane->product.value()->title.value(), QStringLiteral("Harbour Run"));
        QCOMPARE(pane->product.value()->countlike.value(), 12);
        QCOMPARE(pane->relatedList->model()->rowCount(), 2);
        // Waits past one more delay, so that a second request started late would still be counted.
        QTest::qWait(VideoListView::detailDelayMs + 100);
        const QList<StandinRequest> asked = standin->server().requestsTo(kDetailPath);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().fields.value(QStringLiteral("product_id")), QStringLiteral("2101"));
        list->hide();
    }

    // A new list leaves nothing selected and the pane empty; the detail answer for the
    // selection before it, still on its way, never fills the pane.
    void newListEmptiesTheDetailPane()
    {
        // With no delay the detail request starts without waiting for further steps, so it can be
        // caught on its way.
        VideoListView::detailDelayMs = 0;
        RecordList<Product> given = items(3);
        given[1]->product_id = Text(QStringLiteral("2101"));
        list->getProductList(fields(given, 3));
        standin->server().setBehaviour(kDetailPath, {0, false, 400});
        list->productList->setCurrentIndex(list->productList->model()->index(1, 0));
        // The request must have reached the server before the list is replaced. Replacing it
        // earlier might cancel the request before it was sent, and no late answer would be tested.
        QVERIFY(waitUntil([&] { return !standin->server().requestsTo(kDetailPath).isEmpty(); }));
        list->getProductList(fields(items(2), 2));
        QVERIFY(!list->product);
        QVERIFY(!list->detailView->product.value());
        // Gives the answer for the old selection time to arrive; the pane has to be empty after it
        // as well as before.
        QTest::qWait(600);
        QVERIFY(!list->detailView->product.value());
        QCOMPARE(standin->server().requestsTo(kDetailPath).size(), 1);
    }

    // The list with its pane, above the strip and beside the grid, as the run shows it.
    void reviewDetailPane()
    {
        // Does its work only when review pictures are switched on; otherwise it returns and counts
        // as passed.
        const ReviewShot shot(QStringLiteral("detail"));
        if (!shot.enabled() || !shot.prepare())
            return;
        VideoListView::detailDelayMs = 0;
        const QString base = standin->baseUrl();
        standin->server().setVariable(QStringLiteral("MEDIA"), base + QStringLiteral("/media"));
        standin->server().setAnswer(QStringLiteral("/media/gallery/photo1.jpg"),
                                    pngOf(QColor(0x2e, 0x6f, 0x9e), 200), 200, "image/png");
        RecordList<Product> given = items(14);
        const QStringList titles = {u"Harbour Lights"_qs, u"Paper Kites"_qs, u"Harbour Run"_qs,
                                    u"Salt Road"_qs, u"Morning Ferry"_qs, u"Iron Orchard"_qs,
                                    u"Blue Hour"_qs};
        // Gives each of the 14 tiles its own colour and picture id. The hue steps by 25 and ends
        // at 13 * 25 = 325, so none repeats; the ids differ because the cached file is named after
        // the id. The seven titles are used twice.
        for (int i = 0; i < given.size(); ++i) {
            const QString path = QStringLiteral("/media/tiles/%1.png").arg(i);
            standin->server().setAnswer(path, pngOf(QColor::fromHsv(i * 25 % 360, 140, 200), 200),
                                        200, "image/png");
            given[i]->thumbnail = Text(base + path + QStringLiteral("?id=review-tile-%1.png").arg(i));
            given[i]->title = Text(titles.at(i % titles.size()));
            given[i]->description = Text(QStringLiteral("Drama, %1 min").arg(90 + i * 5));
        }
        // Clears the search text that searchFromTheKeyboard may have left in the shared field,
        // which would otherwise show in the picture.
        list->searchInput->setText(QString());
        given[2]->product_id = Text(QStringLiteral("2101"));
        view->controller()->showVideoList(fields(given, 14), true);
        list->productList->setCurrentIndex(list->productList->model()->index(2, 0));
        // Holds the picture back until the full detail has replaced the list's entry and the
        // reminder shows no text.
        QVERIFY(waitUntil([&] {
            const ProductPtr shown = list->detailView->product.value();
            return shown && shown != given.at(2) && list->detailView->reminder->text().isEmpty();
        }));
        QTest::qWait(300); // the pictures
        shot.save(list, QStringLiteral("product-list-detail-strip"));
        list->setMaximize();
        QTest::qWait(300);
        shot.save(list, QStringLiteral("product-list-detail-grid"));
        // Puts the shared list and view back to their plain layout for the test that follows.
        list->setMinimize();
        view->setCurrentState(QString());
    }

    void reviewStripAndGrid()
    {
        const ReviewShot shot(QStringLiteral("menu"));
        if (!shot.enabled() || !shot.prepare())
            return;
        // Goes through the controller instead of calling the list directly, so the view switches
        // to the state in which the list is shown. Fourteen of fourteen items means that
        // maximizing has nothing left to load.
        view->controller()->showVideoList(fields(items(14), 14), true);
        list->productList->setCurrentIndex(list->productList->model()->index(1, 0));
        shot.save(list, QStringLiteral("videolist-strip"));
        list->setMaximize();
        list->resize(1240, 640);
        shot.save(list, QStringLiteral("videolist-grid"));
        view->setCurrentState(QString());
    }
};

QTEST_MAIN(TestVideoList)
#include "tst_VideoListView.moc"
