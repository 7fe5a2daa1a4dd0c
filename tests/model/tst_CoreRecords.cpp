/*
 * Builds records from short JSON texts and compares their fields with the expected values, without
 * a network or a window. Keys often differ from field names, so several inputs carry both
 * spellings with different values to show which one is read. Three kinds of lack are kept apart: a
 * missing key, a JSON null as a member, and a JSON null in place of the whole record, which skips
 * defaults that an empty object gets. Some records are also written with toStored() and built
 * again from that copy. The slots share no state and can run in any order.
 */
#include "Json.h"
#include "foundation/event/DataGridCellClickedEvent.h"
#include "foundation/event/QRCodeEvent.h"
#include "foundation/model/Ads.h"
#include "foundation/model/AdsContent.h"
#include "foundation/model/Apps.h"
#include "foundation/model/ChatMessage.h"
#include "foundation/model/Comment.h"
#include "foundation/model/Content.h"
#include "foundation/model/Customer.h"
#include "foundation/model/FormItem.h"
#include "foundation/model/PackageType.h"
#include "foundation/model/PaymentFieldsModel.h"
#include "foundation/model/PaymentType.h"
#include "foundation/model/Promo.h"
#include "foundation/model/ProviderService.h"
#include "foundation/model/Res.h"
#include "foundation/model/Schedule.h"
#include "foundation/model/ScheduleType.h"
#include "foundation/model/Survey.h"
#include "foundation/model/TVod.h"
#include "foundation/model/Weather.h"

#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

class TestCoreRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void customer()
    {
        // Each member arrives in another type than its field: the number 42 becomes the text "42",
        // the text '2' becomes the number 2, and 'x', which is no number, becomes 0. The nested
        // record sits under reference_user but fills referer_user.
        const Customer c(J("{'rcode':1,'message':'ok','customer_id':42,'email':'a@b','status':'2',"
                           "'allow_survey':'x','reference_user':{'reference_number':'R1'}}"));
        QCOMPARE(c.customer_id.value(), u"42"_s);
        QCOMPARE(c.status.value(), 2);
        QCOMPARE(c.allow_survey.value(), 0);
        QCOMPARE(c.referer_user.value()->reference_number.value(), u"R1"_s);
        // The nested object names no bank_code, so this is the default of the inner record.
        QCOMPARE(c.referer_user.value()->bank_code.value(), u"014"_s);
        // Null, a missing key and an empty text all have to give a null pointer here, so callers
        // test the pointer before they use it.
        for (const char* none : {"{'reference_user':null}", "{}", "{'reference_user':''}"})
            QVERIFY2(!Customer(J(none)).referer_user.value(), none);
        // Rebuilt from its stored copy it has no member: the key differs from the name.
        const Customer back(c.toStored());
        QCOMPARE(back.email.value(), u"a@b"_s);
        QVERIFY(!back.referer_user.value());
        // The copy does hold the nested record, under the field's name; it is the reading, which
        // looks for reference_user, that passes it by.
        QVERIFY(c.toStored().contains(u"referer_user"_s));
    }

    void accountDefaults()
    {
        const RefererUser r(J("{}"));
        QCOMPARE(r.bank_code.value(), u"014"_s);
        QCOMPARE(r.id_type.value(), 0);
        QCOMPARE(PaymentType(J("{}")).type_id.value(), 1);
        // An empty object and no object at all differ: {} gives required "0" and maxlength 50,
        // while the default constructor leaves required absent and maxlength 0.
        const PaymentFieldsModel f(J("{}"));
        QCOMPARE(f.required, u"0"_s);
        QCOMPARE(f.maxlength, 50);
        const PaymentFieldsModel unset{};
        QVERIFY(unset.required.isAbsent());
        QCOMPARE(unset.maxlength, 0);
        // The two lists differ in length, so the size shows the source: 1 means that 'channel' was
        // read, where 'channel_list' would give 2.
        const PackageType p(J("{'channel':[{'channel_id':'c'}],'channel_list':[{},{}]}"));
        // Two missing keys of one record end differently: user_id stays absent, package_nm becomes
        // an empty text.
        QVERIFY(p.user_id.value().isAbsent());
        QCOMPARE(p.package_nm.value(), u""_s);
        QCOMPARE(p.channel_list.value().size(), 1);
        QVERIFY(PackageType(J("{}")).channel_list.value().isEmpty());
        // With both spellings present the value X of 'promocode' wins, though the field is spelled
        // like the other key.
        QCOMPARE(Promo(J("{'promocode':'X','promo_code':'Y'}")).promo_code.value(), u"X"_s);
    }

    void providerFillsByName()
    {
        ProviderService p;
        QCOMPARE(p.provider_name, u""_s);
        // Filling goes by field name over an object that already has its defaults. The number 7
        // turns into text, a null replaces the empty default with an absent value, and
        // text_format, which is not named, keeps its default.
        p.autoFillValuesByObject(
            J("{'provider_id':7,'other':'x','provider_name':null,'sortnumber':'3'}").toObject());
        QCOMPARE(p.provider_id, u"7"_s);
        QVERIFY(p.provider_name.isAbsent());
        QCOMPARE(p.sortnumber, u"3"_s);
        QCOMPARE(p.text_format, u""_s);
    }

    // Keys that differ from the field names, over the content, guide, ads and form records.
    void keysThatDifferFromNames()
    {
        const Content c(J("{'like':5,'ulike':'7','order_number':3,'auth':1,'trailer':{'title':'T'},"
                          "'res_list':[{'res_id':'a','bw_min':'350'},{'res_id':'b'}]}"));
        // The value comes from 'ulike': '7' wins over 5, and further down 'like' alone gives 0.
        QCOMPARE(c.like.value(), 7);
        // order_number and auth are sent as 3 and 1 but stay 0, so the keys with the fields' own
        // names do not fill them.
        QCOMPARE(c.order_number.value(), 0);
        QCOMPARE(c.auth.value(), 0);
        QCOMPARE(c.trailer.value()->title.value(), u"T"_s);
        QCOMPARE(c.trailer.value()->description.value(), u""_s);
        // bw_min is read from text as well; the second rendition has none and gets 100.
        QCOMPARE(c.resList.value()->at(0)->bw_min.value(), 350.0);
        QCOMPARE(c.resList.value()->at(1)->bw_min.value(), 100.0);
        // A missing list key gives an empty list behind a valid pointer, unlike the null record
        // below, whose resList pointer is null.
        QVERIFY(c.resListTemp.value()->isEmpty());
        QCOMPARE(Content(J("{'like':5}")).like.value(), 0);
        // For the trailer a missing key means no record, but an explicit null means a record with
        // absent fields. A test of the pointer alone therefore does not tell that there is a
        // title.
        QVERIFY(!Content(J("{}")).trailer.value());
        QVERIFY(Content(J("{'trailer':null}")).trailer.value()->title.value().isAbsent());
        const Content n(J("null"));
        // A price that could not be read is NaN, which is unequal even to itself, so it takes
        // isnan and not a comparison.
        QVERIFY(!n.resList.value() && !n.trailer.value() && std::isnan(n.price.value()));
        // The default of 100 belongs to a missing member of an object; a null record gives 0.
        QCOMPARE(Res(J("null")).bw_min.value(), 0.0);

        QCOMPARE(Comment(J("{'display_name':'x'}")).display_name.value(), u""_s);
        QCOMPARE(Comment(J("{'customer_name':'Ann'}")).display_name.value(), u"Ann"_s);

        const AdsContent a(
            J("{'ads_width':320,'ads_height':180,'ads_size_width':1,'start_time':'30',"
              "'startTime':9,'content':{'content_type':'banner'}}"));
        // ads_width (320) fills ads_size_width, and the key with the field's own name (1) is
        // ignored. In the same way start_time '30' wins over startTime 9.
        QCOMPARE(a.ads_size_width, 320);
        QCOMPARE(a.ads_size_height, 180);
        QCOMPARE(a.startTime, 30);
        QCOMPARE(a.enableSkipTime, 60);
        // The outer record has no content_type and falls back to "video"; the "banner" of the
        // nested content stays with the nested record.
        QCOMPARE(a.content_type, u"video"_s);
        QCOMPARE(a.content->content_type.value(), u"banner"_s);
        const AdsContent an(J("null"));
        // Built from null, the record gets neither the "video" nor the 60 that an object without
        // these keys would get.
        QVERIFY(!an.content && an.content_type.isAbsent() && an.enableSkipTime == 0);
        QCOMPARE(Ads(J("{'duration':'15'}")).duration, 15);

        const FormItem f(
            J("{'restrict':'0-9','restrict_input':'x','value':[{'label':'a','id':1}]}"));
        // The field takes 'restrict' and stays a raw JSON value, so a missing key shows as
        // undefined and not as an empty text.
        QCOMPARE(f.restrict_input.value(), QJsonValue(u"0-9"_s));
        QVERIFY(f.value.value().isArray());
        QVERIFY(FormItem(J("{'restrict_input':'x'}")).restrict_input.value().isUndefined());
        QVERIFY(FormItem(J("{}")).action.value().isUndefined());
    }

    // The two yes/no readings side by side.
    void yesNoAndTrueText_data()
    {
        // Holds JSON source, not a value: 'true' with its quotes is a text, true without them a
        // boolean.
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("yesNo");
        QTest::addColumn<bool>("trueText");
        QTest::newRow("text true") << "'true'" << true << true;
        QTest::newRow("json true") << "true" << true << false;
        QTest::newRow("number 1") << "1" << true << false;
        QTest::newRow("text 1") << "'1'" << true << false;
        // The row that separates the readings best: yesNo takes a text that is not empty as yes,
        // even "false", while trueText accepts the text "true" and nothing else in this table.
        QTest::newRow("text false") << "'false'" << true << false;
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("json false") << "false" << false << false;
        QTest::newRow("empty") << "''" << false << false;
    }
    void yesNoAndTrueText()
    {
        QFETCH(QString, member);
        QFETCH(bool, yesNo);
        QFETCH(bool, trueText);
        const QByteArray m = member.toUtf8();
        // The joined byte array is a temporary that lives to the end of the full expression, so
        // the pointer from constData() is valid while J reads it.
        const FormItem f(
            J(QByteArray("{'display_password':" + m + ",'mandatory':" + m + "}").constData()));
        QCOMPARE(f.display_password.value(), yesNo);
        QCOMPARE(f.mandatory.value(), trueText);
        QCOMPARE(AdsContent(J(QByteArray("{'enable_skip':" + m + "}").constData())).enableSkip,
                 trueText);
        // Stored and rebuilt, both readings come back.
        const FormItem back(f.toStored());
        // A mandatory field that is true cannot simply be stored as JSON true, since the "json
        // true" row reads that as false; the stored form has to suit the reading of each field.
        QCOMPARE(back.display_password.value(), yesNo);
        QCOMPARE(back.mandatory.value(), trueText);
    }

    void guide()
    {
        const Schedule s(
            J("{'isnow':'1','schedule_list':[{'schedule_id':'a'},{'schedule_id':'b'}]}"));
        // An object without the key gives type 1, a null record gives 0; ScheduleType below
        // follows the same rule.
        QCOMPARE(s.schedule_type_id.value(), 1);
        QCOMPARE(s.isnow.value(), 1);
        QCOMPARE(s.scheduleList.value().size(), 2);
        const Schedule n(J("null"));
        QCOMPARE(n.schedule_type_id.value(), 0);
        QVERIFY(n.scheduleList.value().isEmpty());
        QVERIFY(n.table_ref.value() != u""_s);
        const Schedule back(s.toStored());
        QCOMPARE(back.isnow.value(), 1);
        // The two nested schedules do not come back from the stored copy, while the plain isnow
        // does.
        QVERIFY(back.scheduleList.value().isEmpty());
        QCOMPARE(ScheduleType(J("null")).schedule_type_id.value(), 0);
        QCOMPARE(ScheduleType(J("{}")).schedule_type_id.value(), 1);
        QVERIFY(TVod(J("{'tvod_date':'d'}")).scheduleList.isEmpty());
    }

    void pollAndWeather()
    {
        // An empty list and a null record both give an empty list, so callers can loop over it
        // without a check.
        QVERIFY(Survey(J("{'quest_list':[]}")).questList.value().isEmpty());
        QVERIFY(Survey(J("null")).questList.value().isEmpty());
        QCOMPARE(Survey(J("{'quest_list':[{'quest_text':'a'}]}"))
                     .questList.value()
                     .first()
                     ->order_number,
                 0);
        const Weather w(J("{'latitude':'1.5','longitude':null,'weather_text':'Rain (20C)'}"));
        const Weather back(w.toStored());
        QCOMPARE(back.latitude.value(), u"1.5"_s);
        // A null longitude is still absent after storing and rebuilding; it does not turn into an
        // empty text.
        QVERIFY(back.longitude.value().isAbsent());
        QCOMPARE(back.weather_text.value(), u"Rain (20C)"_s);
    }

    void chatBubbles()
    {
        // Makes one chat line. Session and keys are the same for all lines, so they differ by id,
        // account and text alone.
        auto line = [](const char* id, const char* account, const char* text) {
            return std::make_shared<Chat>(QJsonObject{{u"chat_id"_s, QString::fromUtf8(id)},
                                                      {u"account_id"_s, QString::fromUtf8(account)},
                                                      {u"session_id"_s, u"s"_s},
                                                      {u"message"_s, QString::fromUtf8(text)}});
        };
        ChatMessage b(line("1", "ann", "hi"));
        b.addMessage(line("", "ann", "there"));
        QCOMPARE(b.account_id.value(), u"ann"_s);
        // Index 5 is past the end, as two lines at most are held, yet the line is found at index
        // 1. The next call names index 1 and replaces it, "9" becoming "8".
        b.overrideMessage(line("9", "bob", "x"), 5);
        QCOMPARE(b.listChat.value().at(1)->chat_id.value(), u"9"_s);
        b.overrideMessage(line("8", "bob", "y"), 1);
        QCOMPARE(b.listChat.value().at(1)->chat_id.value(), u"8"_s);
        // The account follows the overriding line, from ann to bob.
        QCOMPARE(b.account_id.value(), u"bob"_s);
        QVERIFY(b.containChat(u"1"_s));
        QVERIFY(!b.containChat(u""_s));
        // A line without an id is looked up by its content: "hi" from ann finds the first line
        // although that one has the id "1", and another text gives -1.
        QCOMPARE(b.indexOfChat(line("", "ann", "hi")), 0);
        QCOMPARE(b.indexOfChat(line("", "ann", "nope")), -1);
    }

    void editionRecord()
    {
        const Apps a(
            J("{'status':'1','download_page':'http://d','ip':'1.2.3.4','country_code':'ID',"
              "'generated_date':'g','menu_hide':[{'menu_id':'3'}],'feature_list':[{'feature_id':'"
              "qr'}],"
              "'menu_list':[{'menu_id':'m'}],'live_event':''}"));
        // Most keys here differ from their fields: download_page fills href, ip fills geo_ip,
        // country_code fills geo_code, generated_date fills menuGeneratedDate and menu_hide fills
        // navigationRoles.
        QCOMPARE(a.status, 1);
        QCOMPARE(a.href, u"http://d"_s);
        QCOMPARE(a.geo_ip.value(), u"1.2.3.4"_s);
        QCOMPARE(a.geo_code.value(), u"ID"_s);
        QCOMPARE(a.menuGeneratedDate.value(), u"g"_s);
        QCOMPARE(a.navigationRoles.size(), 1);
        QCOMPARE(a.menuList.value().size(), 1);
        QCOMPARE(a.font_size.value(), 18);
        QCOMPARE(a.icon_size.value(), 60);
        QCOMPARE(a.video_format, 1);
        // An empty text in live_event counts as no event; an object, as below, gives one.
        QVERIFY(!a.live_event.value());
        // The authentication fills these three; the record alone leaves them none.
        QVERIFY(!a.featureList.value() && !a.channelCategoryList.value() &&
                !a.scheduleTypeList.value());
        QVERIFY(Apps(J("{'live_event':{'product_id':'1'}}")).live_event.value().has_value());

        const Apps n(J("null"));
        // A null record has its own fallbacks: font size 15 against 18 for an object without the
        // key, icon size 0 against 60.
        QCOMPARE(n.font_size.value(), 15);
        QCOMPARE(n.font_size_table.value(), 15);
        QCOMPARE(n.icon_size.value(), 0);
        QVERIFY(n.apps_id.isAbsent());
        QVERIFY(n.menuList.value().isEmpty());

        // An answer with nothing but a code and a message still builds a record: status is 0 and
        // the message stays readable.
        const Apps notJson(J("{'rcode':0,'message':'illegal value'}"));
        QCOMPARE(notJson.status, 0);
        QCOMPARE(notJson.message, u"illegal value"_s);
    }

    void events()
    {
        const DataGridCellClickedEvent e(DataGridCellClickedEvent::onCellClicked, J("{'a':1}"),
                                         J("1"), u"a"_s);
        // Listeners may keep a copy of an event, so the copy has to carry type, value and field
        // with it.
        const DataGridCellClickedEvent copy = e;
        QCOMPARE(copy.type(), u"onDataGridCellClicked"_s);
        QCOMPARE(copy.cellValue, J("1"));
        QCOMPARE(copy.cellField, u"a"_s);
        QVERIFY(DataGridCellClickedEvent(u"x"_s).dataRow.isUndefined());
        const QRCodeEvent q(QRCodeEvent::SUCCEED);
        QVERIFY(!q.bubbles && !q.cancelable);
        QCOMPARE(QRCodeEvent::FAILURE, u"failure"_s);
    }
};

// Runs with a core application and no GUI, so no test in this class may create a widget or a
// pixmap.
QTEST_GUILESS_MAIN(TestCoreRecords)
#include "tst_CoreRecords.moc"
