/*
 * Drives StreamItem's play request through a local server and checks both sides: what was sent and
 * what the item holds afterwards. Most tests go through request(), which prepares the server's
 * answer, builds a channel and program, records the item's events and waits for the outcome. Data
 * tables supply channel types and JSON answers, and the test bodies compare the result codes,
 * messages, lists and channel labels taken from them. All tests share one fixture, which init()
 * resets, so request counts start afresh for each row.
 */
#include "StandinFixture.h"
#include "TraceCapture.h"
#include "client/media/StreamItem.h"
#include "foundation/manager/LanguageManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// The play request against the stand-in: the four routes, their fields, and the answers
// taken apart.
class TestStreamItem : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinFixture> m_standin;

    // The item is kept with its event log so that a test can inspect its fields, or send it again,
    // after the first outcome.
    struct Run
    {
        QStringList events;
        std::unique_ptr<StreamItem> item;
    };

    // Sends the request for a channel of this type and waits for its outcome.
    Run request(int type, const QByteArray& answer, const QString& path, bool withProgram = true)
    {
        // A null answer leaves the server as the test has set it up, which the dropped-connection
        // case relies on. An empty but non-null answer would still be set.
        if (!answer.isNull())
            m_standin->server().setAnswer(path, answer);
        Run run;
        run.item = std::make_unique<StreamItem>();
        run.item->channel = std::make_shared<Channel>();
        run.item->channel->channel_id = u"ch7"_s;
        run.item->channel->channel_type_id = type;
        if (withProgram) {
            run.item->program = std::make_shared<Program>();
            run.item->program->program_id = u"p42"_s;
        }
        // Listeners go on before getStream(), so an event raised during that call is recorded too.
        for (const QString& t : {StreamItem::getStreamProcessing, StreamItem::getStreamCompleted,
                                 StreamItem::getStreamError})
            run.item->addEventListener(t, [&run, t](const Event&) { run.events << t; }, this);
        run.item->getStream();
        // A finished request gives two events: processing, then completed or error. The wait's
        // result is not checked here; after 5 s without an outcome the caller's own comparisons
        // fail instead.
        QTest::qWaitFor([&] { return run.events.size() >= 2; }, 5000);
        return run;
    }

    static QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(); }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        m_standin = std::make_unique<StandinFixture>();
    }
    void cleanupTestCase() { TraceCapture::uninstall(); }
    // Qt Test runs this before each test function and each data row, so recorded requests and
    // configured answers don't carry over.
    void init() { m_standin->reset(); }

    void routesAndFields_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("idField"); // the field carrying program_id, if any
        QTest::newRow("live") << 1 << u"/global/play/channel"_s << QString();
        // Types 1 and 8 share one route, so a channel that changes from live to camera is still
        // requested from the same place.
        QTest::newRow("camera goes live") << 8 << u"/global/play/channel"_s << QString();
        QTest::newRow("on demand") << 3 << u"/global/play/content"_s << u"content_id"_s;
        // Catch-up and on demand both send the program's id as content_id; the programme route
        // below calls it program_id.
        QTest::newRow("catch-up") << 6 << u"/api108/v2/channel/play_tvod"_s << u"content_id"_s;
        QTest::newRow("programme") << 5 << u"/global/play/program"_s << u"program_id"_s;
    }
    void routesAndFields()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QString, idField);
        // An answer with nothing but a result code is enough here, since this test looks at the
        // request and the order of events.
        Run run = request(type, json({{"rcode"_L1, 1}}), path);
        QCOMPARE(run.events, (QStringList{StreamItem::getStreamProcessing,
                                          StreamItem::getStreamCompleted}));
        const StandinRequest r = m_standin->server().lastRequestTo(path);
        QCOMPARE(r.header("authorization"), m_standin->authorization());
        QCOMPARE(r.fields.value(u"channel_id"_s), u"ch7"_s);
        QVERIFY(r.fields.contains(u"vcodec"_s));
        QVERIFY(r.fields.contains(u"customer_id"_s)); // the envelope's common fields
        // The live rows skip this check although request() gave the item a program, so they state
        // nothing about a program id in the request.
        if (!idField.isEmpty())
            QCOMPARE(r.fields.value(idField), u"p42"_s);
        // One getStream() must cause exactly one request, on whichever route.
        QCOMPARE(m_standin->server().requests().size(), 1);
    }

    void nothingSentWithoutWhatTheRouteNeeds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withProgram");
        // This type is refused even with a program present; the rows below are refused because the
        // program is absent.
        QTest::newRow("social network") << 4 << true;
        QTest::newRow("programme without program") << 5 << false;
        QTest::newRow("on demand without program") << 3 << false;
        QTest::newRow("catch-up without program") << 6 << false;
    }
    void nothingSentWithoutWhatTheRouteNeeds()
    {
        QFETCH(int, type);
        QFETCH(bool, withProgram);
        StreamItem item;
        item.channel = std::make_shared<Channel>();
        item.channel->channel_type_id = type;
        if (withProgram)
            item.program = std::make_shared<Program>();
        // Values other than the defaults, so that the checks below can tell a reset from a field
        // that was not touched. getStream() has to put the buffer time back to 1 and empty the ads
        // even when it sends nothing.
        item.bufferTime = 4;
        item.adsList << std::make_shared<AdsContent>();
        int events = 0;
        for (const QString& t : {StreamItem::getStreamProcessing, StreamItem::getStreamCompleted,
                                 StreamItem::getStreamError})
            item.addEventListener(t, [&](const Event&) { ++events; }, this);
        item.getStream();
        // Gives a wrongly sent request or a late event time to show up before the counts are
        // compared with zero.
        QTest::qWait(200);
        QCOMPARE(events, 0);
        QCOMPARE(item.bufferTime, 1.0);
        QVERIFY(item.adsList.isEmpty());
        QVERIFY(m_standin->server().requests().isEmpty());
    }

    void onDemandAnswers_data()
    {
        QTest::addColumn<QList<int>>("privacy");
        QTest::addColumn<int>("rcode");
        QTest::addColumn<QString>("rmessage");
        QTest::newRow("open") << QList<int>{0, 0} << 1 << QString();
        // One item that needs sign-in is enough for the whole answer: 0, 1, 0 turns the server's
        // code 1 into -1 with the login message.
        QTest::newRow("sign-in") << QList<int>{0, 1, 0} << -1 << StreamItem::NEED_LOGIN;
        QTest::newRow("purchase after sign-in") << QList<int>{1, 2} << -2 << StreamItem::NEED_PURCHASE;
        // The strictest item decides, not the last one.
        QTest::newRow("purchase before sign-in") << QList<int>{2, 1, 0} << -2
                                                 << StreamItem::NEED_PURCHASE;
        // Only 1 and 2 restrict in these rows; 7 is treated like 0, so the server's own code 1
        // stands.
        QTest::newRow("unknown privacy is open") << QList<int>{7} << 1 << QString();
    }
    void onDemandAnswers()
    {
        QFETCH(QList<int>, privacy);
        QFETCH(int, rcode);
        QFETCH(QString, rmessage);
        QJsonArray contents;
        // One content entry per privacy value, otherwise identical, so privacy alone can change
        // the outcome between rows.
        for (int p : privacy)
            contents.append(QJsonObject{{"title"_L1, u"Film"_s}, {"privacy"_L1, p},
                                        {"video_duration"_L1, 600},
                                        {"res_list"_L1, QJsonArray{QJsonObject{{"available"_L1, 1}}}}});
        // Numbers are deliberately given in both forms: rcode and buffer_time arrive as strings,
        // latitude as a number and longitude as a string. The item must accept either and still
        // end up with 2.5 and "-6.2".
        const QJsonObject answer{
            {"rcode"_L1, "1"_L1},
            {"token"_L1, u"secret-token-1"_s},
            {"buffer_time"_L1, u"2.5"_s},
            {"content_list"_L1, contents},
            {"related_list"_L1, QJsonArray{QJsonObject{{"product_id"_L1, ""_L1},
                                                       {"content_related_id"_L1, u"r9"_s}},
                                           QJsonObject{{"product_id"_L1, u"p1"_s}}}},
            {"ads_list"_L1, QJsonArray{QJsonObject{{"ads_title"_L1, u"first"_s}},
                                       QJsonObject{{"ads_title"_L1, u"second"_s}}}},
            {"latitude"_L1, -6.2},
            {"longitude"_L1, u"106.8"_s}};
        Run run = request(3, json(answer), u"/global/play/content"_s);
        StreamItem& item = *run.item;
        QCOMPARE(item.rcode, rcode);
        QCOMPARE(item.rmessage, rmessage);
        // A restricted answer still fills the whole play list; the restriction shows only in rcode
        // and rmessage.
        QCOMPARE(item.playList.size(), privacy.size());
        QCOMPARE(item.token, u"secret-token-1"_s);
        QCOMPARE(item.bufferTime, 2.5);
        QCOMPARE(item.relatedList.size(), 2);
        // The first related entry has an empty product_id, so its content_related_id "r9" takes
        // that place. The second has its own id and keeps it.
        QCOMPARE(item.relatedList[0]->product_id.value(), u"r9"_s);
        QCOMPARE(item.relatedList[1]->product_id.value(), u"p1"_s);
        QCOMPARE(item.adsList.size(), 2);
        QCOMPARE(item.adsList[1]->ads_title.toString(), u"second"_s);
        QVERIFY(item.weather);
        QCOMPARE(item.weather->latitude.value(), u"-6.2"_s);
        QCOMPARE(item.weather->longitude.value(), u"106.8"_s);
        // The media server's credential never reaches the trace.
        QVERIFY(!TraceCapture::contains(u"secret-token-1"_s));
    }

    void liveAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("rcode");
        QTest::addColumn<QString>("rmessage");
        QTest::addColumn<QString>("title"); // of the one item; "-" for no play list
        // The expected messages come from the same translations the item uses, so the rows hold in
        // whichever language is active.
        const QString next = LanguageManager::instance().getTranslation(u"programnotavailablenexton"_s);
        const QString now = LanguageManager::instance().getTranslation(u"programnotavailablenow"_s);
        const QJsonArray res{QJsonObject{{"res_name"_L1, u"360p"_s}, {"available"_L1, 1}}};
        QTest::newRow("on air") << json({{"rcode"_L1, 1}, {"res_list"_L1, res},
                                         {"schedule_now"_L1, QJsonObject{{"schedule_id"_L1, u"s1"_s},
                                                                         {"program_name"_L1, u"News"_s}}}})
                                << 1 << QString() << u"News"_s;
        // An empty schedule_now object means nothing is on air: the code 1 becomes 6, and the
        // message is the translated text followed by the next start time, here "21:00". The play
        // list still gets its one item, with an empty title.
        QTest::newRow("nothing on air, next known")
            << json({{"rcode"_L1, 1}, {"res_list"_L1, res}, {"schedule_now"_L1, QJsonObject{}},
                     {"schedule_next"_L1, QJsonObject{{"schedule_id"_L1, u"s2"_s},
                                                      {"start_time_text"_L1, u"21:00"_s}}}})
            << 6 << next + u"21:00"_s << QString();
        QTest::newRow("nothing on air, no next")
            << json({{"rcode"_L1, 1}, {"res_list"_L1, res}, {"schedule_now"_L1, QJsonObject{}}})
            << 6 << now << QString();
        // Leaving schedule_now out differs from sending it empty: the code stays 1 and there is no
        // message.
        QTest::newRow("no schedule at all") << json({{"rcode"_L1, 1}, {"res_list"_L1, res}}) << 1
                                            << QString() << QString();
        QTest::newRow("refusal") << json({{"rcode"_L1, 3}, {"message"_L1, u"Not in your package"_s}})
                                 << 3 << u"Not in your package"_s << u"-"_s;
        // A refusal code of 0 becomes 1 for this channel type, given as the string "9", with a
        // link. The server's message is kept and no play list is made.
        QTest::newRow("refused link channel plays")
            << json({{"rcode"_L1, 0}, {"message"_L1, u"no"_s}, {"channel_type_id"_L1, u"9"_s},
                     {"alias"_L1, u"Web"_s}, {"link"_L1, u"http://example.test/"_s}})
            << 1 << u"no"_s << u"-"_s;
        // A body that can't be read as a JSON object still ends in completed, not error. It leaves
        // code 0 and some message, whose wording the "*" leaves open.
        QTest::newRow("not JSON") << QByteArray("<html>oops") << 0 << u"*"_s << u"-"_s;
        QTest::newRow("a list") << QByteArray("[1,2]") << 0 << u"*"_s << u"-"_s;
    }
    void liveAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, rcode);
        QFETCH(QString, rmessage);
        QFETCH(QString, title);
        Run run = request(1, answer, u"/global/play/channel"_s);
        StreamItem& item = *run.item;
        // Error is kept for transport faults, so refusals and unreadable bodies must arrive here
        // as completed.
        QCOMPARE(run.events.last(), StreamItem::getStreamCompleted);
        QCOMPARE(item.rcode, rcode);
        if (rmessage == u"*"_s)
            QVERIFY(!item.rmessage.isEmpty());
        else
            QCOMPARE(item.rmessage, rmessage);
        if (title == u"-"_s) {
            QVERIFY(item.playList.isEmpty());
        } else {
            QCOMPARE(item.playList.size(), 1);
            QCOMPARE(item.playList[0]->title.value(), title);
            QCOMPARE(item.playList[0]->auth.value(), 1);
            QCOMPARE(item.playList[0]->resList.value()->size(), 1);
        }
        // Weather is created for each answer that arrives, even an unreadable one, with empty
        // strings where no position was given.
        QVERIFY(item.weather);
        QCOMPARE(item.weather->latitude.value(), QString(""));
    }

    void liveCorrectsTheChannel()
    {
        // The request goes out as type 1 and the answer says type 8, so the item must correct its
        // channel. The result code 0 then counts as 1, as the channel turns out to be a camera.
        const QJsonObject answer{
            {"rcode"_L1, 0},
            {"alias"_L1, u"CAM-1"_s},
            {"channel_type_id"_L1, 8},
            {"channel_descr"_L1, u"Harbour"_s},
            {"direction_list"_L1,
             QJsonArray{QJsonObject{{"direction_name"_L1, u"North"_s}, {"direction_degrees"_L1, 0}},
                        QJsonObject{{"direction_name"_L1, u"East"_s}, {"direction_degrees"_L1, 90}}}}};
        Run run = request(1, json(answer), u"/global/play/channel"_s);
        // A shared pointer to the item's own channel, so changes made by the second answer are
        // visible through it as well.
        const ChannelPtr c = run.item->channel;
        QCOMPARE(run.item->rcode, 1);
        QCOMPARE(c->channel_type_id.value(), 8);
        QCOMPARE(c->alias.value(), u"CAM-1"_s);
        // The answer has no name field; the alias fills both alias and channel_name.
        QCOMPARE(c->channel_name.value(), u"CAM-1"_s);
        QCOMPARE(c->channel_descr.value(), u"Harbour"_s);
        QCOMPARE(c->direction_list.value().size(), 2);
        QCOMPARE(c->direction_list.value()[1]->direction_degrees.value(), 90);

        // A non-empty alias stays; an answer without labels keeps the channel's.
        m_standin->reset();
        run.item->channel->alias = u"Kept"_s;
        run.item->getStream();
        m_standin->server().setAnswer(u"/global/play/channel"_s,
                                      json({{"rcode"_L1, 1}, {"alias"_L1, u"Other"_s}}));
        QTRY_COMPARE(run.events.count(StreamItem::getStreamCompleted), 2);
        QCOMPARE(c->alias.value(), u"Kept"_s);
        QCOMPARE(c->direction_list.value().size(), 2);
    }

    void transportFaultChangesNothing()
    {
        StandinBehaviour drop;
        drop.close = true;
        m_standin->server().setBehaviour(u"/global/play/channel"_s, drop);
        // The null answer keeps request() from setting one, leaving only the dropped connection.
        Run run = request(1, QByteArray(), u"/global/play/channel"_s);
        QCOMPARE(run.events, (QStringList{StreamItem::getStreamProcessing, StreamItem::getStreamError}));
        QCOMPARE(run.item->rcode, 0);
        // No weather shows that no answer was taken apart, unlike an unreadable body, which does
        // create it.
        QVERIFY(!run.item->weather);
    }

    void onlyTheLatestRequestCounts()
    {
        StandinBehaviour slow;
        // Long enough for the second getStream() to be made while the first request is still
        // unanswered.
        slow.delayMs = 300;
        m_standin->server().setBehaviour(u"/global/play/channel"_s, slow);
        m_standin->server().setAnswer(u"/global/play/channel"_s,
                                      json({{"rcode"_L1, 3}, {"message"_L1, u"busy"_s}}));
        StreamItem item;
        item.channel = std::make_shared<Channel>();
        int completed = 0;
        item.addEventListener(StreamItem::getStreamCompleted, [&](const Event&) { ++completed; },
                              this);
        item.getStream();
        item.getStream();
        // Both requests must reach the server; otherwise a single completion could simply mean
        // that one was not sent.
        QVERIFY(m_standin->waitForRequests(2));
        // Well past the 300 ms delay of both answers, so a second completion would have been
        // counted by now.
        QTest::qWait(700);
        // The earlier request's answer is dropped.
        QCOMPARE(completed, 1);
        QCOMPARE(item.rmessage, u"busy"_s);
    }
};

QTEST_MAIN(TestStreamItem)
#include "tst_StreamItem.moc"
