/*
 * Builds channels, products, programs, menus and categories from JSON and compares the fields they
 * end up with, for members that are given, missing, null or of the wrong type. Most inputs are
 * compact text parsed by J and passed straight to a record's constructor; a slot with a _data
 * partner runs once per row of the table that partner fills. Menu children are flattened by kinds
 * so that one comparison covers their kind, id and order. The last slot sends records through
 * toStored and back to see what survives. Each slot makes its own records, so the slots share no
 * state and need no order.
 */
#include "Json.h"
#include "foundation/model/Channel.h"
#include "foundation/model/ChannelCategory.h"
#include "foundation/model/Menu.h"
#include "foundation/model/Product.h"
#include "foundation/model/Program.h"
#include "foundation/model/ProgramCategory.h"

#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Turns each child into a tagged id such as "menu:m1" or "product:p1", in list order. The menu
// must hold a list, even an empty one, so callers check has_value() first wherever that is in
// doubt.
QStringList kinds(const Menu& m)
{
    QStringList out;
    for (const MenuEntry& e : m.contentList.value().value())
        out << (std::holds_alternative<MenuPtr>(e)
                    ? u"menu:"_s + std::get<MenuPtr>(e)->menu_id.value().toString()
                    : u"product:"_s + std::get<ProductPtr>(e)->product_id.value().toString());
    return out;
}
} // namespace

class TestCatalogueRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void channelFromACallersMap()
    {
        // A number given for a text field is converted, so -1 is expected as the text "-1", while
        // channel_type_id stays a number.
        const Channel c(QJsonObject{{u"channel_id"_s, -1}, {u"channel_type_id"_s, 3}});
        QCOMPARE(c.channel_id.value(), u"-1"_s);
        QCOMPARE(c.channel_type_id.value(), 3);
        // Text fields whose key is missing fall back to an empty text that is present. video_url
        // differs: with no key it is absent.
        for (const auto* f :
             {&c.channel_name, &c.alias, &c.channel_descr, &c.channel_category_id, &c.thumbnail,
              &c.msg_subs_appl, &c.msg_subs_ip, &c.chat_lasttime, &c.link, &c.addparam})
            QCOMPARE(f->value(), u""_s);
        QVERIFY(c.video_url.value().isAbsent());
        QVERIFY(c.direction_list.value().isEmpty());
        QVERIFY(c.product_list.value().isEmpty());
    }

    void channelFallbacksFromEmptyAndNull()
    {
        // The two inputs look alike but take different paths: an empty object gives
        // channel_type_id its fallback of 1, while a null record gives 0 and leaves the texts
        // absent instead of empty.
        QCOMPARE(Channel(J("{}")).channel_type_id.value(), 1);
        const Channel n(J("null"));
        QCOMPARE(n.channel_type_id.value(), 0);
        QVERIFY(n.channel_id.value().isAbsent());
        QVERIFY(n.alias.value().isAbsent());
        QVERIFY(n.product_list.value().isEmpty());

        // A null member makes alias absent, although a missing alias would be empty. chat_lasttime
        // takes its value from the key server_time, so the 'x' under its own name is ignored. The
        // 'v' given for video_url is not taken either.
        const Channel a(
            J("{'alias':null,'server_time':'10:00','chat_lasttime':'x','video_url':'v'}"));
        QVERIFY(a.alias.value().isAbsent());
        QCOMPARE(a.channel_name.value(), u""_s);
        QCOMPARE(a.chat_lasttime.value(), u"10:00"_s);
        QVERIFY(a.video_url.value().isAbsent());
    }

    void productKeysAndConversions()
    {
        // video_duration is filled from the key video_length. The same kind of bad text ends
        // differently by field type: '12abc' gives the integer 0, but 'abc' gives the real NaN.
        // 4294967297 is 2^32 + 1, so it wraps to 1.
        const Product p(
            J("{'video_length':'95.5','countlike':'12abc','price':'abc','countviewer':4294967297,"
              "'episode_list':[{'product_id':'e1'},null],'related_list':{'product_id':'r'}}"));
        QCOMPARE(p.video_duration.value(), 95.5);
        QCOMPARE(p.countlike.value(), 0);
        QVERIFY(std::isnan(p.price.value()));
        QCOMPARE(p.countviewer.value(), 1);
        // The null element still counts and becomes a product with absent texts, so positions in
        // episodeList match those in the JSON. Menu lists behave otherwise and skip nulls.
        QCOMPARE(p.episodeList.value()->size(), 2);
        QCOMPARE(p.episodeList.value()->at(0)->product_id.value(), u"e1"_s);
        QVERIFY(p.episodeList.value()->at(1)->product_id.value().isAbsent()); // built from null
        QVERIFY(p.relatedList.value()->isEmpty()); // an object is no list

        // The key video_duration is not the one that is read, so the 12 is lost and the field
        // falls back to 0. An empty price text counts as 0, not as NaN.
        const Product d(J("{'video_duration':12,'price':''}"));
        QCOMPARE(d.video_duration.value(), 0.0);
        QCOMPARE(d.price.value(), 0.0);
        QCOMPARE(d.product_type.value(), u"0"_s);
        QCOMPARE(d.menu_id.value(), u"0"_s);
        QCOMPARE(d.shareable.value(), 1);

        // A null record has no lists at all, which differs from the present but empty list that a
        // wrong shape gives. shareable becomes 0 here, although its fallback for a missing key is
        // 1.
        const Product n(J("null"));
        QVERIFY(!n.episodeList.value() && !n.relatedList.value());
        QCOMPARE(n.shareable.value(), 0);
    }

    // With no payment_status key, the status is derived from the price: '15000' gives Pay, while
    // zero, unreadable or missing prices give Free. A given key wins over the price even when it
    // is null, and a null record derives nothing.
    void programPaymentStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // "<absent>" or the text
        QTest::newRow("priced text") << "{'price':'15000'}"
                                     << "Pay";
        QTest::newRow("zero text") << "{'price':'0'}"
                                   << "Free";
        QTest::newRow("not a number") << "{'price':'abc'}"
                                      << "Free";
        QTest::newRow("no price") << "{}"
                                  << "Free";
        QTest::newRow("given") << "{'price':5,'payment_status':'Paid'}"
                               << "Paid";
        QTest::newRow("given null") << "{'price':5,'payment_status':null}"
                                    << "<absent>";
        QTest::newRow("from null") << "null"
                                   << "<absent>";
    }
    void programPaymentStatus()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        // J takes UTF-8 bytes, so the row's text is converted first. The temporary byte array
        // lives until the end of this statement, long enough for J to read it.
        const Program p(J(json.toUtf8().constData()));
        if (expected == u"<absent>")
            QVERIFY(p.payment_status.value().isAbsent());
        else
            QCOMPARE(p.payment_status.value(), expected);
    }

    // Rows marked A carry product_total and rows marked B do not, and this decides how children
    // are picked. In form A the summed totals and both lists matter; in form B only menu_list
    // supplies children. The total comes from the totals given, not from the number of children.
    void menuChildren_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("A with zero totals keeps nothing")
            << "{'product_total':0,'menu_total':0,'product_list':[{'product_id':'p1'},{'product_id'"
               ":'p2'},"
               "{'product_id':'p3'}],'menu_list':[{'menu_id':'m1','menu_type':'menu'},{'menu_id':'"
               "m2'}]}"
            << 0 << QStringList();
        // The text '2' is converted and added to 1, giving 3. In this form an entry of menu_list
        // becomes a menu even with the type 'video', and menus come before products although
        // product_list is written first.
        QTest::newRow("A: sub-menus whatever their type, then products")
            << "{'product_total':'2','menu_total':1,'product_list':[{'product_id':'p1'},{'product_"
               "id':'p2'}],"
               "'menu_list':[{'menu_id':'m1','menu_type':'video'}]}"
            << 3 << QStringList{u"menu:m1"_s, u"product:p1"_s, u"product:p2"_s};
        // 2147483647 + 1 is 2147483648, which wraps to -2147483648 in the int total. The product
        // is still expected, so the choice to keep children must not rest on the wrapped, negative
        // number.
        QTest::newRow("A: totals wrap but are added wide")
            << "{'product_total':2147483647,'menu_total':1,'product_list':[{'product_id':'p1'}]}"
            << int(-2147483648LL) << QStringList{u"product:p1"_s};
        // Only the type 'menu' makes a menu here; 'video' and a missing type both make products.
        // The total stays at the given 5 although there are three children.
        QTest::newRow("B: split by menu_type")
            << "{'menu_total':5,'menu_list':[{'menu_id':'a','menu_type':'menu'},{'product_id':'b','"
               "menu_type':'video'},"
               "{'product_id':'c'}]}"
            << 5 << QStringList{u"menu:a"_s, u"product:b"_s, u"product:c"_s};
        QTest::newRow("B: a product list alone is ignored")
            << "{'product_list':[{'product_id':'p1'}],'menu_list':[]}" << 0 << QStringList();
        QTest::newRow("B: null elements are skipped")
            << "{'menu_list':[null,{'product_id':'x'},null]}" << 0 << QStringList{u"product:x"_s};
        QTest::newRow("lists of the wrong shape")
            << "{'product_total':1,'product_list':{'product_id':'p'},'menu_list':'m'}" << 1
            << QStringList();
        QTest::newRow("a node without children")
            << "{'menu_id':'1','parent_menu_id':'0','menu_type':'menu','title':'T','thumbnail':'t'}"
            << 0 << QStringList();
    }
    void menuChildren()
    {
        QFETCH(QString, json);
        QFETCH(int, total);
        QFETCH(QStringList, children);
        const Menu m(J(json.toUtf8().constData()));
        QCOMPARE(m.content_total.value(), total);
        // Every row expects a list, including rows with no children, and kinds relies on that in
        // the next step.
        QVERIFY(m.contentList.value().has_value());
        QCOMPARE(kinds(m), children);
    }

    void menuNodesChooseTheirOwnForm()
    {
        // The outer node has no product_total and is read in form B, while its child has one and
        // is read in form A. The product 'deep' is found only if the form is chosen anew for each
        // node.
        const Menu m(J("{'menu_list':[{'menu_id':'s','menu_type':'menu','product_total':1,"
                       "'product_list':[{'product_id':'deep'}]}]}"));
        const MenuPtr sub = std::get<MenuPtr>(m.contentList.value()->first());
        QCOMPARE(kinds(*sub), QStringList{u"product:deep"_s});
        QVERIFY(!Menu(J("null")).contentList.value().has_value());

        // A node built without children takes products added later, and observers see it.
        Menu tab(J("{'menu_id':'-1'}"));
        int seen = 0;
        // The handler must be kept in a variable, because the callback is unregistered when the
        // handler is destroyed. The append below works on a copy of the list, so observers hear of
        // the change only through the assignment that follows, once.
        auto watch = tab.contentList.onValueChanged([&] { ++seen; });
        auto list = tab.contentList.value();
        list->append(std::make_shared<Product>(J("{'product_id':'f'}")));
        tab.contentList = list;
        QCOMPARE(seen, 1);
        QCOMPARE(kinds(tab), QStringList{u"product:f"_s});
    }

    void categories()
    {
        const ChannelCategory c(
            J("{'channel_list':[{'channel_id':'1'}],'sub_category_list':[{'sub_category_list':"
              "[{'category_name':'deep'}]}]}"));
        QCOMPARE(c.show_tab_menu.value(), 1);
        QCOMPARE(c.show_dd_menu.value(), 1);
        QCOMPARE(c.channelList.value()->first()->channel_id.value(), u"1"_s);
        QCOMPARE(c.subCategoryList.value()
                     ->first()
                     ->subCategoryList.value()
                     ->first()
                     ->category_name.value(),
                 u"deep"_s);
        // contentList holds no value even when the category comes from an object, whereas the
        // other two lists lack one only when the record is null. vodList, checked below, is a
        // plain list that is empty in both the null cases.
        QVERIFY(!c.contentList.value().has_value());
        const ChannelCategory n(J("null"));
        QVERIFY(!n.channelList.value() && !n.subCategoryList.value() && !n.contentList.value());

        QVERIFY(ProgramCategory(J("{'vod_list':null}")).vodList.value().isEmpty());
        QCOMPARE(ProgramCategory(J("{'vod_list':[{'program_id':'7'}]}"))
                     .vodList.value()
                     .first()
                     ->program_id.value(),
                 u"7"_s);
        QVERIFY(ProgramCategory(J("null")).vodList.value().isEmpty());
    }

    // Stored and rebuilt, a record loses exactly the fields whose key differs from their
    // name and those that no key fills.
    void storedCopies()
    {
        // Some members are chosen so that their key and field name differ: server_time fills
        // chat_lasttime, video_length fills video_duration and episode_list fills episodeList.
        // After the round trip these read as empty text, 0 and an empty list, while alias must
        // still be absent.
        const Channel c(
            J("{'channel_id':5,'alias':null,'server_time':'t','channel_type_id':'7',"
              "'direction_list':[{'direction_degrees':90}],'product_list':[{'product_id':'p',"
              "'video_length':3,'episode_list':[{}]}]}"));
        const Channel back(c.toStored());
        QCOMPARE(back.channel_id.value(), u"5"_s);
        QVERIFY(back.alias.value().isAbsent());
        QCOMPARE(back.chat_lasttime.value(), u""_s);
        QCOMPARE(back.channel_type_id.value(), 7);
        QCOMPARE(back.direction_list.value().first()->direction_degrees.value(), 90);
        const ProductPtr p = back.product_list.value().first();
        QCOMPARE(p->product_id.value(), u"p"_s);
        QCOMPARE(p->video_duration.value(), 0.0);
        QVERIFY(p->episodeList.value()->isEmpty());

        const Program prog(
            J("{'program_id':'1','price':'abc','payment_status':'Pay','countofvideos':2}"));
        const Program prog2(prog); // a copy goes through the stored copy
        QCOMPARE(prog2.program_id.value(), u"1"_s);
        QVERIFY(std::isnan(prog2.price.value()));
        QCOMPARE(prog2.payment_status.value(), u"Pay"_s);
        QCOMPARE(prog2.countofvideos.value(), 2.0);
        // A null record must not come back as one built from an empty object: its status stays
        // absent instead of turning into Free, and its duration stays NaN instead of 0.
        const Program fromNull(J("null"));
        const Program nullBack(fromNull.toStored());
        QVERIFY(nullBack.payment_status.value().isAbsent());
        QVERIFY(std::isnan(nullBack.duration.value()));
        QVERIFY(nullBack.program_id.value().isAbsent());

        // Through the JSON text too, as a store would keep it.
        const QJsonObject viaText =
            QJsonDocument::fromJson(QJsonDocument(prog.toStored()).toJson()).object();
        // JSON has no number for NaN, so the price survives this step only if the stored copy
        // holds it in a form that the text can carry.
        QVERIFY(std::isnan(Program(viaText).price.value()));
    }
};

// Supplies a main function without a GUI application, so the tests need no display. The moc file
// is included below because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestCatalogueRecords)
#include "tst_CatalogueRecords.moc"
