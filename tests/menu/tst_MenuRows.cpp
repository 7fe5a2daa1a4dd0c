// The menu's rows and pages: entry rows by type, the sub-menu list's paging, the tab and
// tile pictures, the full-screen page with its rows' strips, and what they ask of the
// controller.
#include "MenuTestSupport.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/menu/ItemMenuFullscreenRenderer.h"
#include "client/menu/ItemMenuFullscreenVodRenderer.h"
#include "client/menu/ItemMenuViewNavigationRenderer.h"
#include "client/menu/MenuFullscreenView.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/MenuSubView.h"
#include "client/menu/MenuTabModel.h"
#include "client/menu/MenuView.h"
#include "client/menu/ThumbnailStore.h"
#include "client/views/ReminderView.h"
#include "client/menu/VideoListView.h"

#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Builds a product record whose id and title come from its type, so product(3) has the id "p3" and
// the title "Product 3". Its parent menu is "5" unless a test says otherwise.
ProductPtr product(int type, const QJsonObject& extra = {})
{
    QJsonObject o{{QStringLiteral("product_id"), QStringLiteral("p%1").arg(type)},
                  {QStringLiteral("title"), QStringLiteral("Product %1").arg(type)},
                  {QStringLiteral("channel_type_id"), type},
                  {QStringLiteral("thumbnail"), QStringLiteral("http://img.example/thumbnail?id=a.png&w=85")},
                  {QStringLiteral("parent_menu_id"), QStringLiteral("5")}};
    // insert() replaces a key that is already there, so a test's own values win over the defaults
    // above. That is how favouriteButtons() moves a product into the favourites tab through
    // parent_menu_id.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return std::make_shared<Product>(o);
}

// Lists the names in the fixed order of the loop, so expected lists must keep that order too. It
// asks isHidden() and not isVisible(): the rows under test are never shown, and a child of a
// widget that is not shown is never visible. A name without a button is skipped.
QStringList shownButtons(ItemMenuViewNavigationRenderer& row)
{
    QStringList out;
    for (const char* name : {"btnUrl", "btnPlay", "btnPlayPip", "btnAddFav", "btnRemoveFav", "btnViewSchedule"})
        if (QPushButton* b = row.button(QString::fromLatin1(name)); b && !b->isHidden())
            out << QString::fromLatin1(name);
    return out;
}

} // namespace

class TestMenuRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    // Obtained from MainView::getInstance() but deleted by cleanupTestCase().
    MainView* view = nullptr;

    int menuRequests() const { return int(standin->server().requestsTo(kMenuPath).size()); }

private Q_SLOTS:
    void initTestCase()
    {
        standin = std::make_unique<StandinFixture>();
        freshEdition();
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        // The main view's menu asks for its list at start. Waiting for the end of that request
        // keeps it from being counted in the first test or using up an answer prepared there.
        QVERIFY(waitUntil([&] { return !view->menuView->isRequestingMenu; }));
    }
    void init()
    {
        standin->reset();
        // The throttle is a static value shared by all pagers. Tests that wait it out use
        // throttleMs + 100, so they follow a change made here.
        MenuPager::throttleMs = 300;
        UserActivity::getInstance()->saveCustomer(nullptr);
    }
    void cleanupTestCase()
    {
        delete view;
        standin.reset();
    }

    // Together the rows name each type from 0 to 20 once. Type 42 lies outside that range and
    // shows that an unknown number is treated as content.
    void productStates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("buttons");
        const QStringList channel{"btnPlay", "btnPlayPip", "btnAddFav", "btnViewSchedule"};
        QTest::newRow("linear") << 1 << "channelState" << channel;
        QTest::newRow("live") << 2 << "channelState" << channel;
        QTest::newRow("camera") << 8 << "channelState" << QStringList{"btnPlay", "btnPlayPip", "btnAddFav"};
        QTest::newRow("link") << 9 << "linkState" << QStringList{"btnUrl", "btnAddFav"};
        QTest::newRow("radio") << 7 << "radioState" << QStringList{"btnPlay", "btnAddFav"};
        for (int t : {5, 12, 14, 15, 16, 17, 19, 20})
            QTest::newRow(qPrintable(QStringLiteral("custom %1").arg(t)))
                << t << "customState" << QStringList{"btnPlay", "btnAddFav"};
        QTest::newRow("information") << 13 << "customState" << QStringList{"btnPlay"};
        for (int t : {0, 3, 4, 6, 10, 11, 18, 42})
            QTest::newRow(qPrintable(QStringLiteral("content %1").arg(t)))
                << t << "contentState" << QStringList{"btnPlay", "btnPlayPip", "btnAddFav"};
    }
    void productStates()
    {
        QFETCH(int, type);
        QFETCH(QString, state);
        QFETCH(QStringList, buttons);
        ItemMenuViewNavigationRenderer row;
        row.setData(product(type));
        // A product's address gets the width 200 appended even when it already carries one. The
        // node addresses checked in pictureAddresses() keep the width they have.
        QCOMPARE(row.thumbnailUrl(), QStringLiteral("http://img.example/thumbnail?id=a.png&w=85&w=200"));
        row.setSelected(true);
        QCOMPARE(row.currentState(), state);
        QCOMPARE(shownButtons(row), buttons);
        // Buttons belong to the selected state only: losing the selection must bring back "normal"
        // and hide every one of them, whatever the type.
        row.setSelected(false);
        QCOMPARE(row.currentState(), QStringLiteral("normal"));
        QVERIFY(shownButtons(row).isEmpty());
    }

    // In the favourites tab: remove, never add (the information item neither); elsewhere
    // live content offers no add, a product already a favourite a disabled one.
    void favouriteButtons()
    {
        ItemMenuViewNavigationRenderer row;
        // The row knows it is in the favourites tab from the product's parent_menu_id alone. The
        // same type 3 with parent "5" gets btnAddFav in productStates().
        row.setData(product(3, {{QStringLiteral("parent_menu_id"), MenuView::FAV_MENU_ID}}));
        row.setSelected(true);
        QCOMPARE(shownButtons(row), (QStringList{"btnPlay", "btnPlayPip", "btnRemoveFav"}));
        row.setData(product(13, {{QStringLiteral("parent_menu_id"), MenuView::FAV_MENU_ID}}));
        row.setSelected(true);
        QCOMPARE(shownButtons(row), QStringList{"btnPlay"});
        // Type 3 normally offers btnAddFav. Here the type is unchanged, so it is product_type
        // together with status that takes the button away.
        row.setData(product(3, {{QStringLiteral("product_type"), QStringLiteral("content")},
                                {QStringLiteral("status"), 1}}));
        row.setSelected(true);
        QCOMPARE(shownButtons(row), (QStringList{"btnPlay", "btnPlayPip"}));

        signIn();
        // Puts the favourites tab at index 0. Its entries arrive with a later answer, hence the
        // wait before one of them is read.
        view->menuView->addFavMenuTab();
        const MenuPtr fav = view->menuView->menuArray.value(0);
        QCOMPARE(fav->menu_id.value(), MenuView::FAV_MENU_ID);
        QVERIFY(waitUntil([&] { return entryCount(fav) > 0; }));
        const ProductPtr favourite = std::get<ProductPtr>(fav->contentList.value()->last());
        // A new record that shares only the id with the favourite: the row must recognise a
        // favourite by product_id and not by object. The id "new" below is the counter-check, with
        // the button enabled.
        row.setData(product(3, {{QStringLiteral("product_id"), favourite->product_id.value().toString()}}));
        row.setSelected(true);
        QVERIFY(!row.button(QStringLiteral("btnAddFav"))->isEnabled());
        row.setData(product(3, {{QStringLiteral("product_id"), QStringLiteral("new")}}));
        row.setSelected(true);
        QVERIFY(row.button(QStringLiteral("btnAddFav"))->isEnabled());
        // Signing out alone leaves the tab in place. The second call to addFavMenuTab(), now
        // without a customer, takes it out of the shared view again.
        UserActivity::getInstance()->saveCustomer(nullptr);
        view->menuView->addFavMenuTab();
    }

    void linkPicture_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("key");
        QTest::newRow("map") << "http://maps.example/?ismap=1" << "channel.btnMap";
        QTest::newRow("plain") << "http://site.example/" << "channel.btnUrl";
        // The text "ismap=1" is present but at position 0, and there it does not make the link a
        // map. In the first row it follows other text and does.
        QTest::newRow("at the start") << "ismap=1&x" << "channel.btnUrl";
    }
    void linkPicture()
    {
        QFETCH(QString, link);
        QFETCH(QString, key);
        ItemMenuViewNavigationRenderer row;
        row.setData(product(9, {{QStringLiteral("link"), link}}));
        row.setSelected(true);
        QCOMPARE(row.button(QStringLiteral("btnUrl"))->property("imageKey").toString(), key);
        // The click hands the product on to the controller, and its link must arrive unchanged,
        // whichever picture the button has.
        row.button(QStringLiteral("btnUrl"))->click();
        QCOMPARE(view->controller()->lastRequestedProduct()->link.value().toString(), link);
    }

    void pictureAddresses()
    {
        // Tells a text that is set from one that is not: an empty text still reports true, while a
        // missing one reports false, although neither yields a usable address.
        bool shown = false;
        QCOMPARE(ItemMenuViewNavigationRenderer::nodeThumbnail(Text(QStringLiteral("a?id=x&w=85")), &shown),
                 QStringLiteral("a?id=x&w=85"));
        QCOMPARE(ItemMenuViewNavigationRenderer::nodeThumbnail(Text(QStringLiteral("a?id=x")), &shown),
                 QStringLiteral("a?id=x&w=200"));
        QCOMPARE(ItemMenuViewNavigationRenderer::nodeThumbnail(Text(QString()), &shown), QString(""));
        QVERIFY(shown);
        ItemMenuViewNavigationRenderer::nodeThumbnail(Text(), &shown);
        QVERIFY(!shown);
        QCOMPARE(MenuTabModel::pictureUrl(Text(QStringLiteral("t?id=x&w=85"))), QStringLiteral("t?id=x&w=85"));
        QCOMPARE(MenuTabModel::pictureUrl(Text(QStringLiteral("t?id=x"))), QStringLiteral("t?id=x&w=200"));
        QCOMPARE(MenuTabModel::pictureUrl(Text(QString())), QString(""));
        // The strip cuts the address at "&w=" and appends its own width, so "&h=3" behind it is
        // lost as well. The tab's version above leaves an address with a width as it is.
        QCOMPARE(MenuStripModel::pictureUrl(Text(QStringLiteral("t?id=x&w=85&h=3"))), QStringLiteral("t?id=x&w=200"));
        QCOMPARE(MenuStripModel::pictureUrl(Text(QStringLiteral("t?id=x"))), QStringLiteral("t?id=x&w=200"));
        QVERIFY(MenuStripModel::pictureUrl(Text()).isNull());
        QCOMPARE(ItemMenuFullscreenRenderer::posterAddress(QStringLiteral("p?id=x&w=85")), QStringLiteral("p?id=x&w=200"));
        QCOMPARE(ItemMenuFullscreenRenderer::posterAddress(QStringLiteral("p?id=x")), QStringLiteral("p?id=x&w=200"));
        // With "&w=" at position 0 there is nothing in front of it to keep, and the address comes
        // back untouched.
        QCOMPARE(ItemMenuFullscreenRenderer::posterAddress(QStringLiteral("&w=85")), QStringLiteral("&w=85"));
    }

    // Header taps by direction, for a node directly under its list's node.
    void headerTaps()
    {
        auto parent = node(QStringLiteral("5"), 0, 0);
        auto vertical = node(QStringLiteral("6"), 2, 2, Menu::MENU_VERTICAL, QStringLiteral("5"));
        auto horizontal = node(QStringLiteral("7"), 2, 2, Menu::MENU_HORIZONTAL, QStringLiteral("5"));
        auto fullOfProducts = node(QStringLiteral("8"), 2, 9, Menu::MENU_FULLSCREEN, QStringLiteral("5"));
        auto fullOfMenus = node(QStringLiteral("9"), 0, 1, Menu::MENU_FULLSCREEN, QStringLiteral("5"));
        // Replaces the node's contents with a single sub-menu. What a full-screen node holds
        // decides its target: products, as in node 8, open the video list, and sub-menus open the
        // full-screen page.
        fullOfMenus->contentList = std::optional<QList<MenuEntry>>(QList<MenuEntry>{node(QStringLiteral("91"), 1, 1)});
        auto foreign = node(QStringLiteral("10"), 0, 1, Menu::MENU_FULLSCREEN, QStringLiteral("77"));
        parent->contentList = std::optional<QList<MenuEntry>>(
            QList<MenuEntry>{vertical, horizontal, fullOfProducts, fullOfMenus, foreign});
        parent->content_total = 5;
        MenuSubView list;
        list.setMenu(parent);

        list.row(0)->headerTapped();
        QCOMPARE(list.selectedIndex(), 0);
        QCOMPARE(list.row(0)->currentState(), QStringLiteral("menuState"));
        list.row(0)->headerTapped(); // an open vertical node closes
        QCOMPARE(list.selectedIndex(), -1);
        list.row(1)->headerTapped();
        list.row(1)->headerTapped(); // an open horizontal node stays open
        QCOMPARE(list.selectedIndex(), 1);

        list.row(2)->headerTapped();
        QCOMPARE(view->currentState(), MainView::videoListState);
        list.row(3)->headerTapped();
        QVERIFY(view->menuFullscreen->isVisible());
        QCOMPARE(view->menuFullscreen->menu, fullOfMenus);
        view->menuFullscreen->closeFrame();
        // Page and state are put back by hand, so the checks after the next tap show that the
        // foreign node really opened nothing.
        view->setCurrentState(QString());
        list.row(4)->headerTapped(); // not a child of this list's node: no direction action
        QCOMPARE(view->currentState(), MainView::defaultState);
        QVERIFY(!view->menuFullscreen->isVisible());
    }

    // The list pages by ten at the loaded count, once per throttle period, and stops at
    // the reported total; a failure keeps the control and asks the same page again.
    void subMenuPaging()
    {
        // Three of fifteen entries are loaded. The first page brings ten from offset 3, giving 13,
        // and the second brings the last two, giving 15.
        auto tab = node(QStringLiteral("55"), 3, 15);
        const QString path = kMenuPath;
        standin->server().setAnswerSequence(path, {productPage(QStringLiteral("55"), 3, 10, 15),
                                                   productPage(QStringLiteral("55"), 13, 2, 15)});
        // The failure takes precedence over the prepared pages and does not use them up: after
        // clearBehaviours() the first page of the sequence is still the next answer.
        standin->server().setBehaviour(path, {503});
        MenuSubView list;
        list.setShowLoadMore(true);
        list.setMenu(tab);
        QVERIFY(!list.loadMoreGroup()->isHidden());
        list.loadMoreContent();
        list.loadMoreContent(); // within the throttle: nothing
        QVERIFY(waitUntil([&] { return list.statusText() == QStringLiteral("Error Connection"); }));
        QCOMPARE(menuRequests(), 1);
        QVERIFY(!list.loadMoreGroup()->isHidden());
        list.loadMoreContent(); // the throttle still runs
        QCOMPARE(menuRequests(), 1);
        standin->server().clearBehaviours();
        // A call made while the throttle runs is dropped, not postponed, so the test has to wait
        // before it asks again.
        QVERIFY(waitUntil([&] { return !list.pager()->throttle()->isActive(); }));
        list.loadMoreContent();
        QVERIFY(waitUntil([&] { return entryCount(tab) == 13; }));
        // Request 0 is the one that failed and request 1 the retry. Its offset is still 3, because
        // the offset follows the entries really loaded.
        QCOMPARE(standin->server().requestsTo(path).at(1).fields.value(QStringLiteral("offset")), QStringLiteral("3"));
        QCOMPARE(standin->server().requestsTo(path).at(1).fields.value(QStringLiteral("limit")), QStringLiteral("10"));
        QCOMPARE(list.count(), 13);
        QVERIFY(waitUntil([&] { return !list.pager()->throttle()->isActive(); }));
        list.loadMoreContent();
        QVERIFY(waitUntil([&] { return entryCount(tab) == 15; }));
        QCOMPARE(standin->server().requestsTo(path).last().fields.value(QStringLiteral("offset")), QStringLiteral("13"));
        QVERIFY(list.pager()->noMore);
        QVERIFY(list.loadMoreGroup()->isHidden());
        // Waits until the throttle is over, so that only noMore can be what stops the next call.
        // The final count of three is one failure and two pages.
        QTest::qWait(MenuPager::throttleMs + 100);
        list.loadMoreContent();
        QCOMPARE(menuRequests(), 3);
    }

    // Opening a vertical node scrolls the outer scroller to it, no further than its end.
    void verticalNodeScrolls()
    {
        auto parent = node(QStringLiteral("5"), 0, 0);
        QList<MenuEntry> entries;
        for (int i = 0; i < 12; ++i)
            entries << node(QStringLiteral("v%1").arg(i), 1, 1, Menu::MENU_VERTICAL, QStringLiteral("5"));
        parent->contentList = std::optional<QList<MenuEntry>>(entries);
        parent->content_total = 12;
        QScrollArea outer;
        outer.resize(400, 300);
        // Created on the heap because setWidget() hands it to the scroll area, which deletes it.
        auto* list = new MenuSubView;
        list->setOuterScroller(&outer);
        outer.setWidget(list);
        outer.setWidgetResizable(true);
        list->setMenu(parent);
        outer.show();
        // Lets the layout run first, as the row height read next is the basis of the expected
        // position.
        QCoreApplication::processEvents();
        const int rowHeight = list->row(3)->height();
        list->setSelectedIndex(3);
        // Row 3 has three rows above it, so its top lies at three row heights. The macro keeps
        // checking for a while, since the scrolling need not be finished when setSelectedIndex()
        // returns.
        QTRY_COMPARE(outer.verticalScrollBar()->value(), 3 * rowHeight);
    }

    // One row per sub-menu (the menu's own list, so appended entries are new rows), or the
    // menu alone; the page pages itself, each row its strip; a row drops a page of
    // another menu; back shows the menu again, close the player alone.
    void fullscreenPage()
    {
        MenuFullscreenView& page = *view->menuFullscreen;
        auto leaf = node(QStringLiteral("60"), 2, 2);
        view->controller()->showMenuFullScreen(leaf);
        // The leaf holds products and no sub-menus, so the page shows the menu itself as its one
        // row.
        QCOMPARE(page.submenu().size(), 1);
        QVERIFY(!view->playerControl->btnChannel->isChecked());

        auto cinema = node(QStringLiteral("25"), 0, 6, Menu::MENU_FULLSCREEN, QStringLiteral("20"));
        QList<MenuEntry> rows;
        for (int i = 1; i <= 4; ++i)
            rows << node(QStringLiteral("25%1").arg(i), 3, 12, 0, QStringLiteral("25"));
        cinema->contentList = std::optional<QList<MenuEntry>>(rows);
        // Four of six sub-menus are loaded, which leaves the page a further page of its own to ask
        // for. Each row in turn holds three of its twelve products.
        cinema->content_total = 6;
        view->controller()->showMenuFullScreen(cinema);
        QCoreApplication::processEvents();
        QCOMPARE(page.submenu().size(), 4);
        QVERIFY(!page.visibleRows().isEmpty());
        ItemMenuFullscreenRenderer* first = page.visibleRows().first();
        QCOMPARE(first->title(), QStringLiteral("Node 251"));
        QCOMPARE(first->thumbnailWidth, 150);
        // The strips do not fill their rows: each visible row asks for its next page.
        QVERIFY(waitUntil([&] { return entryCount(std::get<MenuPtr>(rows[0])) == 12; }));
        const StandinRequest strip = standin->server().requestsTo(kMenuPath).first();
        QCOMPARE(strip.fields.value(QStringLiteral("offset")), QStringLiteral("3"));

        // Scrolled to its end, the page asks for more rows; they appear as rows.
        page.setScrollPosition(1 << 20);
        QVERIFY(waitUntil([&] { return page.submenu().size() == 6; }));
        QVERIFY(page.pager()->noMore);
        // Only the page's own requests count: the new rows' strips may still be asking.
        const auto pageRequests = [&] {
            int n = 0;
            for (const StandinRequest& r : standin->server().requestsTo(kMenuPath))
                n += r.fields.value(QStringLiteral("menu_id")) == QStringLiteral("25");
            // The comparison adds 1 for a match and 0 otherwise, so only requests for the page's
            // own menu, "25", are counted.
            return n;
        };
        const int asked = pageRequests();
        QTest::qWait(MenuPager::throttleMs + 100);
        page.loadMoreContent();
        QCOMPARE(pageRequests(), asked);

        // A row's answer that names another parent is dropped whole.
        auto other = node(QStringLiteral("70"), 1, 5, 0, QStringLiteral("0"));
        ItemMenuFullscreenRenderer row(page.pictures());
        standin->server().setAnswer(kMenuPath, productPage(QStringLiteral("70"), 1, 4, 5, QStringLiteral("71")));
        row.setData(other);
        row.loadMoreContent();
        // Waits for the end of the request and not for new entries, because a dropped answer adds
        // none.
        QVERIFY(waitUntil([&] { return !row.pager()->isRequestProcessing(); }));
        QCOMPARE(entryCount(other), 1);
        // One entry and the four in the answer would reach the total of 5. Had the answer been
        // applied even in part, noMore could now be set; since it stays false, the row may ask
        // again.
        QVERIFY(!row.pager()->noMore);

        // Going back checks btnChannel again, which opening the page had unchecked. closeFrame()
        // below hides the page too but leaves the button unchecked.
        page.onBackButton();
        QVERIFY(!page.isVisible());
        QVERIFY(view->playerControl->btnChannel->isChecked());
        view->controller()->showMenuFullScreen(leaf);
        page.closeFrame();
        QVERIFY(!page.isVisible());
        QVERIFY(!view->playerControl->btnChannel->isChecked());
        QCOMPARE(view->currentState(), MainView::defaultState);
    }

    // Only the rows in view exist, and only their pictures are asked for.
    void fullscreenRowsAreRecycled()
    {
        auto big = node(QStringLiteral("900"), 0, 200, Menu::MENU_FULLSCREEN);
        QList<MenuEntry> rows;
        // The number is padded to three digits, so row 7 gets the id "9007". Each strip is
        // complete with ten of ten, so no row needs to page.
        for (int i = 0; i < 200; ++i)
            rows << node(QStringLiteral("9%1").arg(i, 3, 10, QLatin1Char('0')), 10, 10, 0, QStringLiteral("900"));
        big->contentList = std::optional<QList<MenuEntry>>(rows);
        MenuFullscreenView page;
        page.resize(1280, 720);
        page.show();
        page.setMenu(big);
        QCoreApplication::processEvents();
        // The 720 pixel high page may hold four row objects at most, although the menu has 200
        // rows.
        QVERIFY(page.visibleRows().size() <= 4);
        page.setScrollPosition(100 * ItemMenuFullscreenRenderer::ROW_HEIGHT);
        QCOMPARE(page.firstVisibleRow(), 100);
        QCOMPARE(page.visibleRows().first()->title(), std::get<MenuPtr>(rows[100])->title.value().toString());
        // Counts every row object under the page, not just those in view. A row that was scrolled
        // out and merely hidden would make the numbers differ.
        QCOMPARE(page.findChildren<ItemMenuFullscreenRenderer*>().size(), page.visibleRows().size());
        // The 200 rows hold 2000 products between them. Fewer than 80 picture requests, after a
        // stay at the top and a jump to row 100, means the rows skipped over asked for nothing.
        QTRY_VERIFY(page.pictures()->requested() < 80);
    }

    void tilePlay()
    {
        RecordList<Product> strip;
        for (int i = 0; i < 4; ++i)
            strip << product(3, {{QStringLiteral("product_id"), QStringLiteral("g%1").arg(i)},
                                 {QStringLiteral("content_type"), QStringLiteral("photo_gallery")}});
        ItemMenuFullscreenVodRenderer::play(2, strip, false);
        // Compares shared pointers: the controller must receive the strip's own record at index 2,
        // not an equal copy. The same holds for the list of one below.
        QCOMPARE(view->controller()->lastRequestedProduct(), strip[2]);
        const ProductPtr plain = product(3);
        ItemMenuFullscreenVodRenderer::play(0, {plain}, false);
        QCOMPARE(view->controller()->lastRequestedProduct(), plain);
    }

    void reviewPages()
    {
        const ReviewShot shot(QStringLiteral("menu"));
        // Without pictures being asked for, the test ends here and passes without checking
        // anything.
        if (!shot.enabled() || !shot.prepare())
            return;
        auto parent = node(QStringLiteral("5"), 0, 0);
        auto open = node(QStringLiteral("6"), 4, 9, Menu::MENU_HORIZONTAL, QStringLiteral("5"));
        parent->contentList = std::optional<QList<MenuEntry>>(
            QList<MenuEntry>{open, node(QStringLiteral("7"), 2, 2, 0, QStringLiteral("5")), product(2), product(7)});
        parent->content_total = 4;
        QScrollArea outer;
        outer.resize(420, 620);
        outer.setWidgetResizable(true);
        auto* list = new MenuSubView;
        list->setOuterScroller(&outer);
        outer.setWidget(list);
        list->setMenu(parent);
        list->setSelectedIndex(0);
        // Row 0 is an open horizontal node with a list of its own, so the picture shows a
        // selection at both levels.
        list->row(0)->subMenuView()->setSelectedIndex(1);
        outer.show();
        shot.save(&outer, QStringLiteral("menu-submenu"));

        auto cinema = node(QStringLiteral("25"), 0, 4, Menu::MENU_FULLSCREEN);
        QList<MenuEntry> rows;
        for (int i = 1; i <= 4; ++i)
            rows << node(QStringLiteral("2%1").arg(i), 6, 6, 0, QStringLiteral("25"));
        cinema->contentList = std::optional<QList<MenuEntry>>(rows);
        MenuFullscreenView page;
        page.resize(1280, 720);
        page.show();
        page.setMenu(cinema);
        page.selectRow(0);
        // Makes the second tile current in the strip of the first visible row, so the picture
        // includes a highlighted product.
        page.visibleRows().first()->productList()->setCurrentIndex(
            page.visibleRows().first()->stripModel()->index(1));
        shot.save(&page, QStringLiteral("menu-fullscreen"));
    }
};

// The test class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it for the program to link.
QTEST_MAIN(TestMenuRows)
#include "tst_MenuRows.moc"
