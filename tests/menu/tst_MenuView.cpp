// The main menu against the stand-in: the stored copy and the request, the navigation
// roles, the favourites tab and the special tabs.
#include "MenuTestSupport.h"
#include "client/menu/MenuSubView.h"
#include "client/menu/MenuView.h"
#include "client/menu/NavigationRoles.h"
#include "client/shop/ItemEcommerceProductRenderer.h"
#include "client/shop/EcommerceView.h"
#include "client/account/PaymentDialog.h"
#include "client/views/PopUpContainer.h"
#include "client/views/ReminderView.h"
#include "foundation/services/ProductServices.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {

QStringList tabIds(const MenuView& view)
{
    QStringList out;
    for (const MenuPtr& m : view.menuArray)
        out << m->menu_id.value().toString();
    return out;
}

MenuPtr findNode(const QList<MenuEntry>& entries, const QString& id)
{
    for (const MenuEntry& e : entries)
        if (const auto* m = std::get_if<MenuPtr>(&e); m && *m) {
            if ((*m)->menu_id.value() == id)
                return *m;
            if (MenuPtr deeper = findNode((*m)->contentList.value().value_or(QList<MenuEntry>()), id))
                return deeper;
        }
    return nullptr;
}

MenuPtr findNode(const MenuView& view, const QString& id)
{
    QList<MenuEntry> tabs;
    for (const MenuPtr& m : view.menuArray)
        tabs << m;
    return findNode(tabs, id);
}

QStringList productIds(const MenuPtr& tab)
{
    QStringList out;
    for (const MenuEntry& e : tab->contentList.value().value_or(QList<MenuEntry>()))
        if (const auto* p = std::get_if<ProductPtr>(&e))
            out << (*p)->product_id.value().toString();
    return out;
}

const QStringList kServerTabs{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                              QStringLiteral("40"), QStringLiteral("90")};

} // namespace

class TestMenuView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;

    int menuRequests() const { return int(standin->server().requestsTo(kMenuPath).size()); }
    bool loaded(MenuView& view)
    {
        return waitUntil([&] { return !view.isRequestingMenu && !view.menuArray.isEmpty(); });
    }

private Q_SLOTS:
    void init()
    {
        standin = std::make_unique<StandinFixture>();
        freshEdition();
    }
    void cleanup() { standin.reset(); }

    // The first start asks once; the next start with the same server date (written another
    // way) builds from the stored copy without asking; a changed date asks again.
    void storedCopyAcrossRestart()
    {
        {
            MenuView first;
            first.fetchMenuList(); // a second call while the request runs sends nothing
            QCOMPARE(first.reminder->text(), tr_("pleasewait"));
            QVERIFY(loaded(first));
            QCOMPARE(menuRequests(), 1);
            const StandinRequest sent = standin->server().lastRequestTo(kMenuPath);
            QCOMPARE(sent.fields.value(QStringLiteral("menu_id")), QStringLiteral("0"));
            QCOMPARE(sent.fields.value(QStringLiteral("menu_type")), QStringLiteral("menu"));
            QCOMPARE(tabIds(first), kServerTabs);
            QCOMPARE(first.reminder->text(), QString());
        }
        freshEditionKeepingStore(QStringLiteral("29-12-2026 9:00:00"));
        {
            MenuView second;
            QVERIFY(!second.isRequestingMenu);
            QCOMPARE(tabIds(second), kServerTabs);
            QCOMPARE(menuRequests(), 1);
            QCOMPARE(second.reminder->text(), QString());
        }
        freshEditionKeepingStore(QStringLiteral("06-03-2024 08:30:00"));
        MenuView third;
        QVERIFY(loaded(third));
        QCOMPARE(menuRequests(), 2);
    }

    // A stored text that builds no tab, a missing stored text or an unreadable server date:
    // the menu is asked for.
    void storedCopyThatIsNoMenu_data()
    {
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<QString>("serverDate");
        QTest::newRow("stored menu without tabs") << R"({"menu_list":[]})" << kStandinMenuDate;
        QTest::newRow("no stored text") << "" << kStandinMenuDate;
        QTest::newRow("unreadable server date") << "keep" << "soon";
    }
    void storedCopyThatIsNoMenu()
    {
        QFETCH(QString, storedText);
        QFETCH(QString, serverDate);
        {
            MenuView first;
            QVERIFY(loaded(first));
        }
        if (storedText != QLatin1String("keep"))
            UserActivity::getInstance()->saveMenuJsonString(storedText);
        freshEditionKeepingStore(serverDate);
        MenuView view;
        QVERIFY(view.isRequestingMenu);
        QVERIFY(loaded(view));
        QCOMPARE(menuRequests(), 2);
    }

    void failedAndEmptyAnswers()
    {
        standin->server().setBehaviour(kMenuPath, {503});
        MenuView view;
        QVERIFY(waitUntil([&] { return !view.isRequestingMenu; }));
        QCOMPARE(view.reminder->text(), tr_("httprequesterror"));
        QCOMPARE(view.reminder->timeOut(), ReminderView::TIMEOUT_DEFAULT);
        QCOMPARE(AppsServices::getInstance()->menu_count, 0);

        // Only a live tab: nothing to show.
        standin->reset();
        standin->server().setAnswer(kMenuPath, json({{QStringLiteral("menu_list"),
                                                      QJsonArray{QJsonObject{
                                                          {QStringLiteral("menu_id"), QStringLiteral("90")},
                                                          {QStringLiteral("menu_type"), QStringLiteral("menu")},
                                                          {QStringLiteral("tab_type"), 2}}}}}));
        view.fetchMenuList();
        QVERIFY(waitUntil([&] { return !view.isRequestingMenu; }));
        QCOMPARE(view.reminder->text(), QStringLiteral("Can not show menu"));
        QCOMPARE(AppsServices::getInstance()->menu_count, 0);
    }

    // Only the menu's own failure speaks in its notice: a failing roles request, while the
    // menu is asked and after it came, leaves the notice and the menu's request flag.
    void otherFailureLeavesTheMenu()
    {
        standin->server().setBehaviour(kMenuPath, {0, false, 800});
        standin->server().setBehaviour(kRolesPath, {503});
        MenuView view;
        int failures = 0;
        const auto handle = AppsServices::getInstance()->addEventListener(
            AppsServices::HTTP_ERROR, [&](const Event&) { ++failures; }, this);
        const auto unlisten =
            qScopeGuard([handle] { AppsServices::getInstance()->removeEventListener(handle); });
        view.checkNavigationRoles();
        QVERIFY(waitUntil([&] { return failures == 1; }));
        QCOMPARE(view.reminder->text(), tr_("pleasewait"));
        QVERIFY(view.isRequestingMenu);
        view.fetchMenuList();
        QCOMPARE(menuRequests(), 1);
        QVERIFY(loaded(view));
        const QString shown = view.reminder->text();
        view.checkNavigationRoles();
        QVERIFY(waitUntil([&] { return failures == 2; }));
        QCOMPARE(view.reminder->text(), shown);
        QVERIFY(shown != tr_("httprequesterror"));
    }

    // A role hides a tab or a nested menu (its parent's total lowered), the first of two
    // siblings of one id only, and the same id in two branches; a menu a role names stays
    // hidden when a later page brings it.
    void rolesHideMenus()
    {
        freshEdition({}, QJsonArray{QJsonObject{{QStringLiteral("menu_id"), 30}},
                                    QJsonObject{{QStringLiteral("menu_id"), QStringLiteral("22")}},
                                    QJsonObject{{QStringLiteral("menu_id"), QStringLiteral("25")}}});
        MenuView view;
        QVERIFY(loaded(view));
        QVERIFY(!tabIds(view).contains(QStringLiteral("30")));
        const MenuPtr movies = findNode(view, QStringLiteral("20"));
        QVERIFY(!findNode(view, QStringLiteral("22")));
        QCOMPARE(movies->content_total.value(), 4); // 5 on the server, one hidden
        QCOMPARE(entryCount(movies), 3);

        // The next page of Movies brings "Cinema" (25): hidden too; the offset counts the hidden one.
        view.subMenuView->setMenu(movies);
        view.subMenuView->loadMoreContent();
        QVERIFY(waitUntil([&] { return !view.subMenuView->pager()->isRequestProcessing(); }));
        const StandinRequest page = standin->server().lastRequestTo(kMenuPath);
        QCOMPARE(page.fields.value(QStringLiteral("offset")), QStringLiteral("4"));
        QVERIFY(!findNode(view, QStringLiteral("25")));
        QVERIFY(!findNode(view, QStringLiteral("22")));

        // One role: a branch before the match is searched; the list's later siblings are not.
        auto parent = node(QStringLiteral("p"), 0, 3);
        auto branch = node(QStringLiteral("b"), 0, 1);
        branch->contentList = std::optional<QList<MenuEntry>>(QList<MenuEntry>{node(QStringLiteral("7"), 0, 0)});
        QList<MenuEntry> twice{branch, node(QStringLiteral("7"), 0, 0), node(QStringLiteral("7"), 0, 0)};
        NavigationRoles::apply(twice, parent, QJsonArray{QJsonObject{{QStringLiteral("menu_id"), QStringLiteral("7")}}});
        QCOMPARE(twice.size(), 2); // the branch and the second of the two siblings
        QCOMPARE(entryCount(branch), 0);
        QCOMPARE(branch->content_total.value(), 0);
        QCOMPARE(parent->content_total.value(), 2);
    }

    // Each network change asks for the roles once; each answer rebuilds the tabs once.
    void rolesAfterNetworkChanges()
    {
        MenuView view;
        QVERIFY(loaded(view));
        QSignalSpy resets(view.menuList->model(), &QAbstractItemModel::modelReset);
        view.checkNavigationRoles();
        QVERIFY(waitUntil([&] { return resets.size() > 0; }));
        QTest::qWait(100);
        const int perAnswer = int(resets.size());
        for (int i = 0; i < 9; ++i)
            view.checkNavigationRoles();
        QVERIFY(waitUntil([&] { return standin->server().requestsTo(kRolesPath).size() == 10; }));
        QVERIFY(waitUntil([&] { return resets.size() >= 10 * perAnswer; }));
        QTest::qWait(200);
        QCOMPARE(int(resets.size()), 10 * perAnswer);
        QCOMPARE(tabIds(view), kServerTabs);
    }

    // Signed in: the favourites tab comes first with the information item, then the
    // customer's favourites; a new favourite goes behind the information item; a refused
    // save or a failed remove puts the tab back and says so.
    void favourites()
    {
        signIn();
        MenuView view;
        QVERIFY(loaded(view));
        const MenuPtr fav = view.menuArray.value(MenuView::FAV_MENU_IDX);
        QCOMPARE(fav->menu_id.value(), MenuView::FAV_MENU_ID);
        QVERIFY(waitUntil([&] { return entryCount(fav) > 1; }));
        const QStringList before = productIds(fav);
        QCOMPARE(before.first(), QStringLiteral("4101")); // the information item

        auto item = std::make_shared<Product>(QJsonObject{{QStringLiteral("product_id"), QStringLiteral("2103")},
                                                         {QStringLiteral("title"), QStringLiteral("The Long Bridge")}});
        QVERIFY(!view.isProductExistInFav(item));
        view.onBtnAddFav(item);
        QCOMPARE(productIds(fav).value(1), QStringLiteral("2103"));
        QCOMPARE(fav->content_total.value(), before.size() + 1);
        QVERIFY(view.isProductExistInFav(item));
        QVERIFY(waitUntil([&] { return standin->server().requestsTo(QStringLiteral("/api108/v2/product/fav_save")).size() == 1; }));
        QCOMPARE(standin->server().lastRequestTo(QStringLiteral("/api108/v2/product/fav_save"))
                     .fields.value(QStringLiteral("product_id")),
                 QStringLiteral("2103"));
        QTest::qWait(200);
        QVERIFY(view.isProductExistInFav(item)); // accepted: it stays

        // Refused by the server: undone.
        standin->server().setAnswer(QStringLiteral("/api108/v2/product/fav_save"),
                                    R"({"rcode":0,"message":"not saved"})");
        auto other = std::make_shared<Product>(QJsonObject{{QStringLiteral("product_id"), QStringLiteral("301")}});
        view.onBtnAddFav(other);
        QVERIFY(view.isProductExistInFav(other));
        QVERIFY(waitUntil([&] { return !view.isProductExistInFav(other); }));
        QCOMPARE(view.reminder->text(), tr_("httprequesterror"));

        // A failed remove puts the entry back where it was.
        standin->server().setBehaviour(QStringLiteral("/api108/v2/product/fav_remove"), {500});
        const QList<MenuEntry> entries = fav->contentList.value().value();
        const ProductPtr second = std::get<ProductPtr>(entries.at(1));
        view.onBtnRemoveFav(second);
        QVERIFY(!productIds(fav).contains(second->product_id.value().toString()) ||
                productIds(fav).count(second->product_id.value().toString()) == 0);
        QVERIFY(waitUntil([&] { return productIds(fav).value(1) == second->product_id.value().toString(); }));
        QCOMPARE(fav->content_total.value(), int(entries.size()));

        // Signed out: the tab goes at the next opening; the buttons only ask to sign in.
        UserActivity::getInstance()->saveCustomer(nullptr);
        view.addFavMenuTab();
        QCOMPARE(tabIds(view), kServerTabs);
        QVERIFY(!view.isProductExistInFav(item));
        const int saves = int(standin->server().requestsTo(QStringLiteral("/api108/v2/product/fav_save")).size());
        view.onBtnAddFav(item);
        QCOMPARE(view.reminder->text(), tr_("pleaselogin"));
        QTest::qWait(100);
        QCOMPARE(int(standin->server().requestsTo(QStringLiteral("/api108/v2/product/fav_save")).size()), saves);
    }

    // The menu came from the stored copy: no information item, a new favourite goes first.
    void favouritesFromStoredMenu()
    {
        {
            MenuView first;
            QVERIFY(loaded(first));
        }
        freshEditionKeepingStore(kStandinMenuDate);
        signIn();
        MenuView view;
        const MenuPtr fav = view.menuArray.value(0);
        QVERIFY(waitUntil([&] { return standin->server().requestsTo(QStringLiteral("/api108/v2/product/fav_list")).size() == 1; }));
        QTest::qWait(200);
        auto item = std::make_shared<Product>(QJsonObject{{QStringLiteral("product_id"), QStringLiteral("2101")}});
        view.onBtnAddFav(item);
        QCOMPARE(productIds(fav).value(0), QStringLiteral("2101"));
    }

    // "tirsa" replaces its entries by each answer; the live tab shows its first snapshot
    // then the answer, also after a rebuild; "fids" is neither scrolled nor paged; the shop
    // tab shows the shop view, which stays through a rebuild.
    void specialTabs()
    {
        freshEdition({QStringLiteral("tirsa"), QStringLiteral("ecommerce_demo")});
        MenuView view;
        QVERIFY(loaded(view));
        QCOMPARE(tabIds(view), (QStringList{"10", "20", "30", "40", "ecommerce_demo", "tirsa", "90"}));

        const int tirsa = int(tabIds(view).indexOf(QStringLiteral("tirsa")));
        for (int round = 0; round < 2; ++round) {
            view.selectTab(tirsa == view.selectedTab() ? 0 : tirsa);
            if (view.selectedTab() != tirsa)
                view.selectTab(tirsa);
            QCOMPARE(view.reminder->text(), tr_("pleasewait"));
            const MenuPtr tab = view.menuArray.value(tirsa);
            QVERIFY(waitUntil([&] { return entryCount(tab) > 0; }));
            QCOMPARE(view.reminder->text(), QString());
            QCOMPARE(tab->content_total.value(), entryCount(tab));
            const ProductPtr first = std::get<ProductPtr>(tab->contentList.value()->first());
            QCOMPARE(first->status.value(), 1);
            const int once = entryCount(tab);
            QTest::qWait(100);
            QCOMPARE(entryCount(tab), once);
        }

        const int live = int(view.menuArray.size()) - 1;
        const MenuPtr liveTab = view.menuArray.value(live);
        const QStringList snapshot = productIds(liveTab);
        view.selectTab(live);
        QVERIFY(waitUntil([&] { return productIds(liveTab).size() > snapshot.size(); }));
        const QStringList firstTime = productIds(liveTab);
        QCOMPARE(firstTime.mid(0, snapshot.size()), snapshot);
        view.checkNavigationRoles(); // a rebuild: new tab records, same snapshot
        QVERIFY(waitUntil([&] { return view.menuArray.value(live) != liveTab; }));
        view.selectTab(0);
        view.selectTab(live);
        const MenuPtr rebuilt = view.menuArray.value(live);
        QVERIFY(waitUntil([&] { return productIds(rebuilt).size() == firstTime.size(); }));
        QTest::qWait(100);
        QCOMPARE(productIds(rebuilt), firstTime);

        const int shop = int(tabIds(view).indexOf(QStringLiteral("ecommerce_demo")));
        view.show();
        view.selectTab(shop);
        QVERIFY(view.ecommerceView->isVisible());
        QVERIFY(!view.scrollerSubMenu->isVisible());
        view.checkNavigationRoles();
        QVERIFY(waitUntil([&] { return view.menuArray.value(shop)->menu_id.value() == QStringLiteral("ecommerce_demo") &&
                                       standin->server().requestsTo(kRolesPath).size() == 2; }));
        QTest::qWait(100);
        QVERIFY(view.ecommerceView->isVisible());
        view.selectTab(0);
        QVERIFY(!view.ecommerceView->isVisible());
        QVERIFY(view.scrollerSubMenu->isVisible());
    }

    void linkAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("lastLongitude");
        QTest::addColumn<QString>("address");
        QTest::newRow("no query") << "http://maps.example/view" << "0"
                                  << "http://maps.example/view?longitude=106.8&latitude=-6.2&last_longitude=0&last_latitude=0";
        QTest::newRow("a query already") << "https://maps.example/view?ismap=1" << "107.5"
                                         << "https://maps.example/view?ismap=1&longitude=106.8&latitude=-6.2&last_longitude=107.5&last_latitude=0";
        QTest::newRow("not a number") << "http://maps.example/" << "1&x=2"
                                      << "http://maps.example/?longitude=106.8&latitude=-6.2&last_longitude=0&last_latitude=0";
        QTest::newRow("not a web address") << "file:///etc/passwd" << "0" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "0" << "";
    }
    void linkAddresses()
    {
        QFETCH(QString, link);
        QFETCH(QString, lastLongitude);
        QFETCH(QString, address);
        QCOMPARE(MenuView::linkAddress(link, 106.8, -6.2, lastLongitude, QStringLiteral("0")), address);
    }

    void reviewTabBar()
    {
        signIn();
        MenuView view;
        view.resize(420, 640);
        view.show();
        QVERIFY(loaded(view));
        view.selectTab(1);
        QVERIFY(waitUntil([&] { return view.subMenuView->count() > 0; }));
        const ReviewShot shot(QStringLiteral("menu"));
        if (shot.enabled() && shot.prepare())
            shot.save(&view, QStringLiteral("menu-tabbar"));
    }

    // The shop tab holds the shop: it asked for its catalogue once, at creation, and its Buy
    // opens the purchase dialog.
    void shopTabHostsTheShop()
    {
        freshEdition({QStringLiteral("ecommerce_demo")});
        QWidget root;
        root.resize(1280, 720);
        PopUpContainer::setRootContainer(&root);
        auto* view = new MenuView(&root);
        view->setGeometry(0, 0, 480, 720);
        root.show();
        view->show();
        QVERIFY(loaded(*view));
        EcommerceView* shop = view->ecommerceView;
        QVERIFY(waitUntil([&] { return !shop->productCategoryList().isEmpty(); }));
        const QList<StandinRequest> asked =
            standin->server().requestsTo(QStringLiteral("/api108/v2/services/get_listdata"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().fields.value(QStringLiteral("addParam")),
                 QStringLiteral("type_ecommerce=com.quorvane.kavro.pelma"));
        view->selectTab(int(tabIds(*view).indexOf(QStringLiteral("ecommerce_demo"))));
        QVERIFY(shop->isVisible());
        shop->chooseCategory(0);
        shop->chooseProduct(0);
        QVERIFY(shop->openProduct()->btnBuy->isVisible());
        const ReviewShot shot(QStringLiteral("menu"));
        if (shot.enabled() && shot.prepare())
            shot.save(view, QStringLiteral("menu-shop"));
        shop->openProduct()->btnBuy->click();
        const QList<PaymentDialog*> dialogs = root.findChildren<PaymentDialog*>();
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(dialogs.first()->isOpen());
        QCOMPARE(dialogs.first()->txtItem,
                 shop->chosenProduct().value(QStringLiteral("product_name")).toString());
        if (shot.enabled())
            shot.save(&root, QStringLiteral("menu-shop-purchase"));
        PopUpContainer::setRootContainer(nullptr);
    }

private:
    // A restart: the stored menu stays, the edition comes again with this date.
    void freshEditionKeepingStore(const QString& date)
    {
        AppsServices::getInstance()->apps->menuGeneratedDate = Text(date);
        AppsServices::getInstance()->apps->menuList = RecordList<Menu>();
        AppsServices::getInstance()->menu_count = 0;
        AppsServices::getInstance()->prodInfoPenting.reset();
        UserActivity::getInstance()->reload();
    }
};

QTEST_MAIN(TestMenuView)
#include "tst_MenuView.moc"
