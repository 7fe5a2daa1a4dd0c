#include "EditionTestSupport.h"
#include "foundation/user/UserActivity.h"
#include "foundation/services/Config.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {
const QString kMenuPath = QStringLiteral("/api108/v2/menu/navigation_list");
const QString kRolesPath = QStringLiteral("/api108/v2/menu/navigation_allow");
// The failure event is awaited too, so that a failing request ends the wait at once and is
// reported by name.
const QStringList kMenuEvents{AppsServices::HTTP_APPS_MENU_COMPLETED, AppsServices::HTTP_ERROR};
// Roles have two ways to fail: an answer whose rcode is not 1 gives the FAILED event, a transport
// failure gives HTTP_ERROR.
const QStringList kRoleEvents{AppsServices::HTTP_APPS_NAVIGATION_ROLES_COMPLETED,
                              AppsServices::HTTP_APPS_NAVIGATION_ROLES_FAILED,
                              AppsServices::HTTP_ERROR};
// These names serve twice: as features of the edition and as the menu_id of the tab that each
// feature adds.
const QStringList kBothFeatures{u"ecommerce_demo"_s, u"tirsa"_s};

// Single quotes are not JSON, so this text is used through json(). The kind 2 entry "k" stands
// between "a" and "b" on purpose: only then does a test see that it is moved to the end.
const char* kGoodMenu =
    "{'generated_date':'01-02-2024 10:00:00','menu_list':[{'menu_id':'a','menu_type':'menu'},"
    "{'menu_id':'k','tab_type':2},{'menu_id':'b','menu_type':'menu'}]}";
} // namespace

class TestMenuList : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    AppsServices* svc = AppsServices::getInstance();
    UserActivity* ua = UserActivity::getInstance();

    // Replaces the whole Apps record, so a menu list from an earlier test goes with it. The single
    // role "old" is a marker: if it is still there after a roles request, the request left the
    // roles alone.
    void edition(const QStringList& features)
    {
        auto record =
            std::make_shared<Apps>(QJsonObject{{u"status"_s, 1}, {u"apps_id"_s, Config::APPS_ID}});
        record->featureList = features;
        record->navigationRoles = QJsonArray{QJsonObject{{u"menu_id"_s, u"old"_s}}};
        svc->apps = record;
    }

    // Runs one operation and returns the first of the awaited events.
    template <class Op> QString run(const QStringList& events, Op op)
    {
        // The log exists before op runs, so an event sent while op is still executing is caught as
        // well.
        EventLog log(events);
        op();
        // A time-out gives a text that equals no event name, so the caller's QCOMPARE fails and
        // shows the cause.
        if (!log.waitFor(events))
            return u"(no event)"_s;
        return log.seen.first();
    }

    // Returns the name of the event that ended the fetch. The two fields sent here are the ones
    // tabOrder looks for in the recorded request.
    QString fetchMenu(const QByteArray& answer)
    {
        m_standin->server().setAnswer(kMenuPath, answer);
        return run(kMenuEvents, [&] {
            svc->getAppsMenuList({{u"menu_id"_s, 0}, {u"menu_type"_s, u"menu"_s}});
        });
    }

    // Lists the top level only, in display order. Ids are compared as text, so a numeric menu_id 7
    // appears as "7".
    QStringList tabIds() const
    {
        QStringList ids;
        for (const MenuPtr& m : svc->apps->menuList.value())
            ids << m->menu_id.value().toString();
        return ids;
    }

private Q_SLOTS:
    void initTestCase() { m_standin = std::make_unique<StandinFixture>(); }

    // Qt Test runs this before every data row, not just once for each test function.
    void init()
    {
        edition(kBothFeatures);
        // Starts with a product that no answer contains. A null pointer after a fetch then proves
        // that the fetch cleared it, which a null start could not show.
        svc->prodInfoPenting = std::make_shared<Product>();
        ua->saveMenuJsonString(std::nullopt);
        ua->saveMenuGeneratedDate(std::nullopt);
        // Without this, the 503 or 500 that a transport failure row sets on a path would also hit
        // the next test.
        m_standin->reset();
    }

    void tabOrder_data()
    {
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<QStringList>("tabs");
        // The expected menu_count: entries from the server that are not of kind 2. Added tabs and
        // the kind 2 tab are not counted, so a, b, ecommerce_demo, tirsa, k gives 2.
        QTest::addColumn<int>("count");

        // The server sends a, k, b. The kind 2 entry is taken out, the added tabs follow b, and k
        // closes the list.
        QTest::newRow("kind 2 last, added tabs before it")
            << json(kGoodMenu) << kBothFeatures
            << QStringList{"a", "b", "ecommerce_demo", "tirsa", "k"} << 2;
        QTest::newRow("no features")
            << json(kGoodMenu) << QStringList() << QStringList{"a", "b", "k"} << 2;
        // At most one kind 2 tab survives: k2 replaces k1, which vanishes instead of becoming a
        // normal tab. The text '2' counts as kind 2 just like the number.
        QTest::newRow("later kind 2 wins")
            << json("{'menu_list':[{'menu_id':'k1','tab_type':2},{'menu_id':'a'},{'menu_id':'k2','"
                    "tab_type':'2'}]}")
            << QStringList() << QStringList{"a", "k2"} << 1;
        // A tab the server sends under a feature's id keeps its place and is not added a second
        // time, so only tirsa is appended.
        QTest::newRow("server has an ecommerce tab")
            << json("{'menu_list':[{'menu_id':'ecommerce_demo'},{'menu_id':'a'}]}") << kBothFeatures
            << QStringList{"ecommerce_demo", "a", "tirsa"} << 2;
        // The server's tirsa still goes last as kind 2, and its presence stops the added one. Only
        // "a" is counted.
        QTest::newRow("server's tirsa tab is of kind 2")
            << json("{'menu_list':[{'menu_id':'a'},{'menu_id':'tirsa','tab_type':2}]}")
            << kBothFeatures << QStringList{"a", "ecommerce_demo", "tirsa"} << 1;
        // A kind 2 tab cannot stand alone: without a normal tab the list stays empty, and the
        // features add nothing either.
        QTest::newRow("only kind 2: empty") << json("{'menu_list':[{'menu_id':'k','tab_type':2}]}")
                                            << kBothFeatures << QStringList() << 0;
        QTest::newRow("no tabs: no added tabs")
            << json("{'menu_list':[]}") << kBothFeatures << QStringList() << 0;
        // The entries null, 5, 'x' and [] are skipped because they are not objects. The two
        // objects are kept despite fields of the wrong type, and tab_type 'two' is not taken for
        // kind 2.
        QTest::newRow("nulls and wrong types build what they can")
            << json("{'menu_list':[null,5,'x',[],{'menu_id':7,'title':null,'tab_type':'two','menu_"
                    "list':'bad'},"
                    "{'menu_id':'b','contentList':3,'product_total':'x','product_list':{}}]}")
            << QStringList() << QStringList{"7", "b"} << 2;
    }

    void tabOrder()
    {
        QFETCH(QByteArray, menu);
        QFETCH(QStringList, features);
        QFETCH(QStringList, tabs);
        QFETCH(int, count);
        // Overrides the edition from init, which has both features, with the features of this row.
        edition(features);

        QCOMPARE(fetchMenu(menu), AppsServices::HTTP_APPS_MENU_COMPLETED);
        QCOMPARE(tabIds(), tabs);
        QCOMPARE(svc->menu_count, count);

        const StandinRequest req = m_standin->server().lastRequestTo(kMenuPath);
        // fetchMenu passes the number 0; on the wire it is the text "0".
        QCOMPARE(req.fields.value(u"menu_id"_s), u"0"_s);
        QCOMPARE(req.fields.value(u"menu_type"_s), u"menu"_s);
        // fetchMenu does not pass apps_id, so this shows that it is added on the way out.
        QCOMPARE(req.fields.value(u"apps_id"_s), Config::APPS_ID);
    }

    // Checks the fields of the tabs that the client makes itself, for which the server sent no
    // data.
    void addedTabs()
    {
        QCOMPARE(fetchMenu(json(kGoodMenu)), AppsServices::HTTP_APPS_MENU_COMPLETED);
        const RecordList<Menu> tabs = svc->apps->menuList.value();
        struct Expect
        {
            int index;
            const char* title;
            const char* icon;
        };
        // Positions 2 and 3 follow from the order a, b, ecommerce_demo, tirsa, k; they change if
        // kGoodMenu gets another normal tab.
        for (const Expect& e :
             {Expect{2, "Ecommerce", "ic-cart.png"}, Expect{3, "Tirsa", "icon-live.png"}}) {
            const Menu& m = *tabs.at(e.index);
            QCOMPARE(m.title.value(), QString::fromLatin1(e.title));
            QCOMPARE(m.parent_menu_id.value(), u"0"_s);
            QCOMPARE(m.menu_type.value(), u"menu"_s);
            QCOMPARE(m.thumbnail.value(), QString(Config::MEDIA_PATH + "thumbnail?id="_L1 +
                                                  QLatin1String(e.icon) + "&w=85"_L1));
            // The content list must be present as well as empty; the first operand also guards the
            // access in the second.
            QVERIFY(m.contentList.value() && m.contentList.value()->isEmpty());
        }
    }

    // Both fetches run in one test because init clears the store between tests, and the second
    // check needs the date left by the first.
    void storedMenuAndDate()
    {
        const QByteArray good = json(kGoodMenu);
        fetchMenu(good);
        QCOMPARE(ua->getMenuJsonString().toUtf8(), good); // the answer as received
        QCOMPARE(ua->getMenuGeneratedDate(), u"01-02-2024 10:00:00"_s);

        // Without a date the text is replaced and the date stays.
        const QByteArray undated = json("{'menu_list':[{'menu_id':'c'}]}");
        fetchMenu(undated);
        QCOMPARE(ua->getMenuJsonString().toUtf8(), undated);
        QCOMPARE(ua->getMenuGeneratedDate(), u"01-02-2024 10:00:00"_s);
    }

    void brokenAnswerKeepsStoredMenu_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("event");
        // An unusable body still ends in the completed event. Only a failed transport gives
        // HTTP_ERROR, so listeners cannot take completion as proof that there is a menu.
        const QString done = AppsServices::HTTP_APPS_MENU_COMPLETED;
        QTest::newRow("not json") << QByteArray("<html>maintenance</html>") << 0 << done;
        QTest::newRow("empty body") << QByteArray() << 0 << done;
        QTest::newRow("no menu_list") << json("{'rcode':0,'message':'busy'}") << 0 << done;
        QTest::newRow("menu_list not a list") << json("{'menu_list':{'menu_id':'a'}}") << 0 << done;
        // The date is newer than the stored 01-02-2024, but no tab can be built from this answer.
        // Storing the date alone would pair it with the older text.
        QTest::newRow("only kind 2, newer date")
            << json("{'generated_date':'09-09-2024 "
                    "09:09:09','menu_list':[{'menu_id':'k','tab_type':2}]}")
            << 0 << done;
        QTest::newRow("transport failure") << QByteArray() << 503 << AppsServices::HTTP_ERROR;
    }

    void brokenAnswerKeepsStoredMenu()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, httpStatus);
        QFETCH(QString, event);

        const QByteArray good = json(kGoodMenu);
        // Fills the store with the menu that the broken answer must not overwrite.
        fetchMenu(good);
        const QStringList goodTabs = tabIds();

        // Set only after the good fetch, which uses the same path and would fail too.
        if (httpStatus)
            m_standin->server().setBehaviour(kMenuPath,
                                             StandinBehaviour{httpStatus, false, 0, false});
        QCOMPARE(fetchMenu(answer), event);
        QCOMPARE(svc->menu_count, 0);
        // After a transport failure only menu_count is checked, not the tab list.
        if (!httpStatus)
            QVERIFY(tabIds().isEmpty()); // the screen shows that there is no menu
        QCOMPARE(ua->getMenuJsonString().toUtf8(), good);
        QCOMPARE(ua->getMenuGeneratedDate(), u"01-02-2024 10:00:00"_s);

        // The last good menu is still there to rebuild from.
        svc->createMenuFromJsonString(ua->getMenuJsonString());
        QCOMPARE(tabIds(), goodTabs);
        QCOMPARE(svc->menu_count, 2);
    }

    // Rebuilding must give the same tabs as the fetch did, but must not touch prodInfoPenting or
    // the stored date.
    void rebuildFromStoredText()
    {
        fetchMenu(testFixture(u"menu_info_deep.json"_s));
        const ProductPtr info = svc->prodInfoPenting;
        QVERIFY(info);
        const QStringList fetched = tabIds();
        QCOMPARE(fetched, (QStringList{"10", "20", "30", "ecommerce_demo", "tirsa"}));

        // The second round shows that a rebuild does not pile up: the added tabs appear once, not
        // again for each call.
        for (int i = 0; i < 2; ++i) {
            // Copied first, because the rebuild puts another list in the Apps record.
            const RecordList<Menu> before = svc->apps->menuList.value();
            svc->createMenuFromJsonString(ua->getMenuJsonString());
            QCOMPARE(tabIds(), fetched);
            QVERIFY(svc->apps->menuList.value().first() != before.first()); // a new list
            QCOMPARE(svc->prodInfoPenting, info);                           // only a fetch sets it
        }
        // A rebuilt menu without tabs leaves the stored date alone too.
        svc->createMenuFromJsonString(
            QString::fromUtf8(json("{'generated_date':'10-10-2024 10:10:10','menu_list':[]}")));
        // The text above carries 10-10-2024, yet the date from the fetch at the start of the test
        // stays.
        QCOMPARE(ua->getMenuGeneratedDate(), u"06-03-2024 09:00:00"_s);
    }

    void infoChannel_data()
    {
        QTest::addColumn<QByteArray>("menu");
        // The product_id expected in prodInfoPenting; an empty text means that the pointer must be
        // null.
        QTest::addColumn<QString>("product");
        QTest::newRow("three levels deep in the second tab")
            << testFixture(u"menu_info_deep.json"_s) << "info-deep";
        // The search goes depth first and stops at the first hit: the sub-menu comes before
        // 'after', so 'inner' wins. The two entries also cover channel_type_id as text and as
        // number.
        QTest::newRow("sub-menu before the entries after it")
            << json(
                   "{'menu_list':[{'menu_type':'menu','menu_list':[{'menu_type':'menu','menu_list':"
                   "[{'product_id':'inner','channel_type_id':'13'}]},{'product_id':'after','"
                   "channel_type_id':13}]}]}")
            << "inner";
        // In this form sub-menus are searched before the menu's own product_list, so 'sub' wins
        // although 'top' is nearer the root.
        QTest::newRow("paged form: sub-menus, then products")
            << json("{'menu_list':[{'menu_type':'menu','product_total':1,'product_list':[{'product_"
                    "id':'top','channel_type_id':13}],"
                    "'menu_list':[{'menu_type':'menu','product_total':1,'product_list':[{'product_"
                    "id':'sub','channel_type_id':13}]}]}]}")
            << "sub";
        // The search enters only nodes with menu_type 'menu'. Product x would match, but its
        // parent is of type 'product', so nothing is found.
        QTest::newRow("only under a node that is not a menu")
            << json("{'menu_list':[{'menu_type':'menu','menu_total':1,'product_total':1,'product_"
                    "list':[],"
                    "'menu_list':[{'menu_type':'product','product_total':1,'product_list':[{'"
                    "product_id':'x','channel_type_id':13}]}]}]}")
            << "";
        QTest::newRow("none") << json(kGoodMenu) << "";
    }

    void infoChannel()
    {
        QFETCH(QByteArray, menu);
        QFETCH(QString, product);
        fetchMenu(menu);
        // The null case is handled apart, and "(none)" below keeps a missing product from being
        // dereferenced and makes the failure readable.
        if (product.isEmpty())
            QVERIFY(!svc->prodInfoPenting);
        else
            QCOMPARE(svc->prodInfoPenting ? svc->prodInfoPenting->product_id.value().toString()
                                          : u"(none)"_s,
                     product);
    }

    void navigationRoles_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("roles");
        const QString ok = AppsServices::HTTP_APPS_NAVIGATION_ROLES_COMPLETED;
        const QString failed = AppsServices::HTTP_APPS_NAVIGATION_ROLES_FAILED;
        // The marker role set by edition(): a refused or failed request must leave the earlier
        // roles in place.
        const QStringList unchanged{u"old"_s};
        QTest::newRow("rcode 1")
            << json("{'rcode':1,'menu_hide':[{'menu_id':'24'},{'menu_id':'31'}]}") << 0 << ok
            << QStringList{"24", "31"};
        QTest::newRow("rcode as text")
            << json("{'rcode':'1','menu_hide':[{'menu_id':'9'}]}") << 0 << ok << QStringList{"9"};
        // Success without a list means that nothing is hidden: "old" is replaced by an empty list,
        // unlike in the failure rows.
        QTest::newRow("no menu_hide") << json("{'rcode':1}") << 0 << ok << QStringList();
        QTest::newRow("menu_hide null")
            << json("{'rcode':1,'menu_hide':null}") << 0 << ok << QStringList();
        // A menu_hide list that comes with a refusal is ignored, even when it is well formed.
        QTest::newRow("rcode 0") << json("{'rcode':0,'menu_hide':[{'menu_id':'1'}]}") << 0 << failed
                                 << unchanged;
        QTest::newRow("no rcode") << json("{'menu_hide':[{'menu_id':'1'}]}") << 0 << failed
                                  << unchanged;
        QTest::newRow("not json") << QByteArray("rcode=1") << 0 << failed << unchanged;
        QTest::newRow("transport failure")
            << QByteArray() << 500 << AppsServices::HTTP_ERROR << unchanged;
    }

    void navigationRoles()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, httpStatus);
        QFETCH(QString, event);
        QFETCH(QStringList, roles);

        m_standin->server().setAnswer(kRolesPath, answer);
        // Leaves the path answering normally when the row has no status.
        if (httpStatus)
            m_standin->server().setBehaviour(kRolesPath,
                                             StandinBehaviour{httpStatus, false, 0, false});
        QCOMPARE(run(kRoleEvents, [&] { svc->getNavigationRoles(); }), event);

        QStringList ids;
        for (const QJsonValue& v : svc->apps->navigationRoles)
            ids << v.toObject().value(u"menu_id"_s).toString();
        QCOMPARE(ids, roles);

        // Only the common fields go out.
        QStringList sent = m_standin->server().lastRequestTo(kRolesPath).fields.keys();
        // Compares field names, not values; both lists are sorted because their order does not
        // matter.
        QStringList common = HttpUtil::envelopeFields({}).keys();
        sent.sort();
        common.sort();
        QCOMPARE(sent, common);
    }

    void shippedMenuAndRoles()
    {
        // The stand-in's own answers, as scripts/run serves them.
        QCOMPARE(run({AppsServices::HTTP_COMPLETED, AppsServices::HTTP_ERROR},
                     [&] {
                         svc->auth({{u"apps_id"_s, Config::APPS_ID}});
                     }),
                 AppsServices::HTTP_COMPLETED);
        QCOMPARE(run(kMenuEvents,
                     [&] {
                         svc->getAppsMenuList({{u"menu_id"_s, 0}, {u"menu_type"_s, u"menu"_s}});
                     }),
                 AppsServices::HTTP_APPS_MENU_COMPLETED);
        // Five tabs come from the server. 90 stands after the added tabs, the place of the kind 2
        // tab, so menu_count is 4.
        QCOMPARE(tabIds(), (QStringList{"10", "20", "30", "40", "ecommerce_demo", "tirsa", "90"}));
        QCOMPARE(svc->menu_count, 4);
        QVERIFY(svc->prodInfoPenting);
        QCOMPARE(svc->prodInfoPenting->product_id.value(), u"4101"_s);
        // The edition's menu date matches the menu's: a restart can reuse the stored text.
        QCOMPARE(ua->getMenuGeneratedDate(), svc->apps->menuGeneratedDate.value().toString());

        QCOMPARE(run(kRoleEvents, [&] { svc->getNavigationRoles(); }),
                 AppsServices::HTTP_APPS_NAVIGATION_ROLES_COMPLETED);
        QCOMPARE(svc->apps->navigationRoles.size(), 1);
    }
};

// Runs on a QCoreApplication without a GUI. The moc file is included below because a class with
// Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestMenuList)
#include "tst_MenuList.moc"
