#include "ServiceTestSupport.h"
#include "foundation/services/AdsServices.h"
#include "foundation/services/ScheduleServices.h"
#include "foundation/services/SurveyServices.h"

namespace {

const QString kApi = QStringLiteral("/api108/v2/");

// One table row: the call to make, and what must then be seen at the server and in the event log.
// The path has no leading slash because kApi already ends in one.
struct Op
{
    const char* name;
    std::function<void()> call;
    // Looked up at call time, not held as a reference: the table is built once, while init()
    // replaces the service objects for every row.
    std::function<EventDispatcher&()> source;
    QString path;
    // Fields as they must arrive, always as text: a number 1 passed by the call is expected as
    // "1".
    QMap<QString, QString> fields;
    QString processing; // empty: none
    // Also expected when the server refuses or answers with something other than JSON; only the
    // "failure" outcome ends in HTTPError instead.
    QString completion;
};

// Each row uses a fresh service object, so listeners of earlier rows see nothing.
std::unique_ptr<ScheduleServices> g_schedule;
std::unique_ptr<AdsServices> g_ads;
std::unique_ptr<SurveyServices> g_survey;

// The same map serves as a call's input and as its row's expectation. Only the schedule type
// differs between the three guide lists: "1", "2" and "3".
const QMap<QString, QString> kGuideFields(const QString& type)
{
    return {{QStringLiteral("channel_id"), QStringLiteral("ch1")},
            {QStringLiteral("channel_type_id"), QStringLiteral("1")},
            {QStringLiteral("schedule_type_id"), type}};
}

FieldMap fieldMap(const QMap<QString, QString>& m)
{
    FieldMap f;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

// Built on the first call and kept, so the index stored by operations_data() names the same row in
// operations().
const QList<Op>& ops()
{
    static const QList<Op> table{
        {"getScheduleList",
         [] { g_schedule->getScheduleList(fieldMap(kGuideFields(QStringLiteral("1")))); },
         []() -> EventDispatcher& { return *g_schedule; }, QStringLiteral("schedule/today"),
         kGuideFields(QStringLiteral("1")), QString(), QStringLiteral("HTTPScheduleListCompleted")},
        {"getTVodList",
         [] { g_schedule->getTVodList(fieldMap(kGuideFields(QStringLiteral("2")))); },
         []() -> EventDispatcher& { return *g_schedule; }, QStringLiteral("schedule/tvod_list"),
         kGuideFields(QStringLiteral("2")), QString(), QStringLiteral("HTTPTVodListCompleted")},
        {"getMyScheduleList",
         [] { g_schedule->getMyScheduleList(fieldMap(kGuideFields(QStringLiteral("3")))); },
         []() -> EventDispatcher& { return *g_schedule; },
         QStringLiteral("schedule/myschedule_list"), kGuideFields(QStringLiteral("3")), QString(),
         QStringLiteral("HTTPMyScheduleListCompleted")},
        {"record",
         [] {
             // The program name is set on the entry but absent from the expected fields, so the
             // row fails if record() sends more of the entry than its ids.
             Schedule entry(
                 QJsonObject{{QStringLiteral("schedule_id"), QStringLiteral("s2")},
                             {QStringLiteral("channel_id"), QStringLiteral("ch1")},
                             {QStringLiteral("program_name"), QStringLiteral("Weather")}});
             g_schedule->record(entry, QStringLiteral("4711"));
         },
         []() -> EventDispatcher& { return *g_schedule; },
         QStringLiteral("schedule/record"),
         // customer_id is the envelope's own (no customer stored: "-2").
         {{QStringLiteral("schedule_id"), QStringLiteral("s2")},
          {QStringLiteral("channel_id"), QStringLiteral("ch1")}},
         QString(),
         QStringLiteral("HTTPScheduleRecordCompleted")},
        {"getScheduleDetail",
         [] {
             // The empty program_id must still arrive as an empty field; the map comparison fails
             // if it is dropped. The number 1 must arrive as text.
             g_schedule->getScheduleDetail({{QStringLiteral("schedule_id"), QStringLiteral("s1")},
                                            {QStringLiteral("program_id"), QString()},
                                            {QStringLiteral("content_id"), QStringLiteral("c1")},
                                            {QStringLiteral("channel_id"), QStringLiteral("ch1")},
                                            {QStringLiteral("channel_type_id"), 1}});
         },
         []() -> EventDispatcher& { return *g_schedule; },
         QStringLiteral("schedule/schedule_detail"),
         {{QStringLiteral("schedule_id"), QStringLiteral("s1")},
          {QStringLiteral("program_id"), QString()},
          {QStringLiteral("content_id"), QStringLiteral("c1")},
          {QStringLiteral("channel_id"), QStringLiteral("ch1")},
          {QStringLiteral("channel_type_id"), QStringLiteral("1")}},
         QString(),
         QStringLiteral("HTTPScheduleDetailCompleted")},
        {"getAdsList",
         [] {
             // Unlike the guide rows, the ads and survey rows name a processing event, which must
             // come before the completion.
             g_ads->getAdsList({{QStringLiteral("channel_id"), QStringLiteral("ch1")}});
         },
         []() -> EventDispatcher& { return *g_ads; },
         QStringLiteral("ads/ads_list"),
         {{QStringLiteral("channel_id"), QStringLiteral("ch1")}},
         QStringLiteral("HTTPAdsListProcessing"),
         QStringLiteral("HTTPAdsListCompleted")},
        {"getSurveyList",
         [] {
             g_survey->getSurveyList({{QStringLiteral("channel_id"), QStringLiteral("ch1")}});
         },
         []() -> EventDispatcher& { return *g_survey; },
         QStringLiteral("survey/survey_list"),
         {{QStringLiteral("channel_id"), QStringLiteral("ch1")}},
         QStringLiteral("HTTPSurveyListProcessing"),
         QStringLiteral("HTTPSurveyListCompleted")},
        {"surveySave",
         [] {
             // Zero is a real value here and must arrive as "0", not be left out as if it were
             // empty.
             g_survey->surveySave({{QStringLiteral("survey_id"), QStringLiteral("q1")},
                                   {QStringLiteral("quest_number"), 0}});
         },
         []() -> EventDispatcher& { return *g_survey; },
         QStringLiteral("survey/survey_save"),
         {{QStringLiteral("survey_id"), QStringLiteral("q1")},
          {QStringLiteral("quest_number"), QStringLiteral("0")}},
         QStringLiteral("HTTPSurveySaveProcessing"),
         QStringLiteral("HTTPSurveySaveCompleted")},
    };
    return table;
}

// Listening for the names of all rows, not just the current one, makes a stray event of another
// operation show up in log.types().
QStringList allTypes()
{
    QStringList t{QStringLiteral("HTTPError"), QStringLiteral("HTTPProcessing")};
    for (const Op& op : ops())
        t << op.processing << op.completion;
    // The guide rows have no processing event and each added an empty name; this removes all of
    // them at once.
    t.removeAll(QString());
    t.removeDuplicates();
    return t;
}

} // namespace

class TestGuideServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Usable only after initTestCase() has created the fixture.
    StandinServer& server() { return m_standin->server(); }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        m_standin = std::make_unique<StandinFixture>();
    }

    // Qt Test calls this before each test function and each data row. The server and the captured
    // trace must start empty too: operations() expects exactly one request, and an error line left
    // by an earlier row would satisfy its trace checks.
    void init()
    {
        setEdition();
        g_schedule = std::make_unique<ScheduleServices>();
        g_ads = std::make_unique<AdsServices>();
        g_survey = std::make_unique<SurveyServices>();
        m_standin->reset();
        TraceCapture::lines().clear();
    }

    // Runs after the test function has returned, even on a failed check, so the function's local
    // EventLog is gone before the service it listens to.
    void cleanup()
    {
        g_schedule.reset();
        g_ads.reset();
        g_survey.reset();
    }

    void sharedInstances()
    {
        QCOMPARE(ScheduleServices::getInstance(), ScheduleServices::getInstance());
        QCOMPARE(AdsServices::getInstance(), AdsServices::getInstance());
        QCOMPARE(SurveyServices::getInstance(), SurveyServices::getInstance());
    }

    void operations_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("outcome");
        // Eight operations times four outcomes give 32 rows, with names such as "getAdsList not
        // JSON".
        for (int i = 0; i < ops().size(); ++i) {
            for (const char* o : {"success", "refusal", "not JSON", "failure"})
                QTest::addRow("%s %s", ops().at(i).name, o) << i << QString::fromLatin1(o);
        }
    }
    void operations()
    {
        QFETCH(int, row);
        QFETCH(QString, outcome);
        const Op& op = ops().at(row);
        const QString path = kApi + op.path;
        // A "success" row sets nothing, which leaves the server to its own answer for the path. A
        // refusal is a well-formed answer with rcode 0, not an HTTP error.
        if (outcome == QLatin1String("refusal"))
            server().setAnswer(path, "{\"rcode\":0,\"message\":\"Refused by the server\"}");
        else if (outcome == QLatin1String("not JSON"))
            server().setBehaviour(path, StandinBehaviour{0, false, 0, true});
        else if (outcome == QLatin1String("failure"))
            server().setBehaviour(path, StandinBehaviour{502});

        // Attached before the call, or an event sent during the call itself would be missed.
        EventLog log(op.source(), allTypes());
        op.call();
        // Waits for either ending, so that a wrong one is reported by the type comparison below
        // and not as a timeout.
        QVERIFY(log.waitForAny({op.completion, QStringLiteral("HTTPError")}));
        // Gives a surplus event or a second request 20 ms to show up before the counts are taken.
        QTest::qWait(20);

        QCOMPARE(server().requests().size(), 1);
        const StandinRequest req = server().lastRequestTo(path);
        QCOMPARE(envelopeProblem(req, *m_standin), QString());
        QCOMPARE(ownFields(req), op.fields);

        QStringList expected;
        if (!op.processing.isEmpty())
            expected << op.processing;
        if (outcome == QLatin1String("failure")) {
            QCOMPARE(log.types(), expected << QStringLiteral("HTTPError"));
            QVERIFY(!log.events.last().hasResponse);
            // The guide's failures carry the description too.
            const bool guide = op.path.startsWith(QLatin1String("schedule/"));
            // Only the guide's error line goes on with ">>" after the status: true is expected for
            // "schedule/today", false for "ads/ads_list". The next check holds for both kinds.
            QCOMPARE(TraceCapture::contains(QStringLiteral("Http Request had an error: 502 >>")),
                     guide);
            QVERIFY(TraceCapture::contains(QStringLiteral("Http Request had an error: 502")));
            return;
        }
        QCOMPARE(log.types(), expected << op.completion);
        const SeenEvent& done = log.events.last();
        QVERIFY(done.hasResponse);
        const QJsonObject answer = done.response.toObject();
        if (outcome == QLatin1String("success")) {
            QCOMPARE(done.response, fixtureAnswer(path));
        } else {
            // The default of -1 tells a missing rcode from a real 0. An answer that isn't JSON
            // must therefore reach the listener as an object with rcode 0 and a message.
            QCOMPARE(answer.value(QLatin1String("rcode")).toInt(-1), 0);
            QVERIFY(!answer.value(QLatin1String("message")).toString().isEmpty());
        }
    }

    void recordRefusalIsTold()
    {
        server().setAnswer(kApi + QStringLiteral("schedule/record"),
                           "{\"rcode\":0,\"message\":\"Recording is full\"}");
        EventLog log(*g_schedule, allTypes());
        g_schedule->record(
            Schedule(QJsonObject{{QStringLiteral("schedule_id"), QStringLiteral("s2")}}),
            QStringLiteral("4711"));
        QVERIFY(log.waitFor(QStringLiteral("HTTPScheduleRecordCompleted")));
        QCOMPARE(log.events.last().response.toObject().value(QLatin1String("message")).toString(),
                 QStringLiteral("Recording is full"));
        // An entry without a channel id sends it empty.
        const StandinRequest req = server().lastRequestTo(kApi + QStringLiteral("schedule/record"));
        // value() gives an empty text for a missing key as well, so contains() is what proves that
        // the field was sent.
        QVERIFY(req.fields.contains(QStringLiteral("channel_id")));
        QCOMPARE(req.fields.value(QStringLiteral("channel_id")), QString());
    }

    void guideListIsNotWrittenByTheService()
    {
        // The list holds shared pointers, so after the request has completed it must still hold
        // this very entry.
        const RecordList<Schedule> picked{std::make_shared<Schedule>(
            QJsonObject{{QStringLiteral("schedule_id"), QStringLiteral("s0")}})};
        g_schedule->scheduleList = picked;
        EventLog log(*g_schedule, allTypes());
        g_schedule->getTVodList(fieldMap(kGuideFields(QStringLiteral("2"))));
        QVERIFY(log.waitFor(QStringLiteral("HTTPTVodListCompleted")));
        QCOMPARE(g_schedule->scheduleList.value(), picked);
    }
};

// Supplies main(). The Q_OBJECT class is defined in a .cpp file, so its moc output has to be
// included at the end.
QTEST_MAIN(TestGuideServices)
#include "tst_GuideServices.moc"
