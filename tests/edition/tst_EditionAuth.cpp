#include "EditionTestSupport.h"
#include "TraceCapture.h"
#include "foundation/services/Config.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {
const QString kAuthPath = QStringLiteral("/global/apps/auth");
const QStringList kAuthEvents{AppsServices::HTTP_PROCESSING, AppsServices::HTTP_COMPLETED,
                              AppsServices::HTTP_ERROR};
} // namespace

class TestEditionAuth : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    AppsServices* svc = AppsServices::getInstance();

    // The mobile_id sent differs from the one the accepted fixture returns (srv-7731), so a test
    // can tell the device's own id from the server's.
    const FieldMap startFields{{u"apps_id"_s, Config::APPS_ID},
                               {u"version"_s, u"1.0.0"_s},
                               {u"mobile_id"_s, u"dev-local-1"_s}};

    // Authenticates against the answer and returns the events seen.
    QStringList authWith(const QByteArray& answer)
    {
        m_standin->server().setAnswer(kAuthPath, answer);
        return authRun();
    }
    QStringList authRun()
    {
        // Created before the call, because the processing event may be raised inside auth and
        // would otherwise be missed.
        EventLog log(kAuthEvents);
        svc->auth(startFields);
        // QVERIFY leaves its function with a plain return, which does not compile in one returning
        // a list. The lambda takes that return; after a timeout the test counts as failed and the
        // events seen so far are still returned.
        [&] { QVERIFY(log.waitFor({AppsServices::HTTP_COMPLETED, AppsServices::HTTP_ERROR})); }();
        return log.seen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed ahead of the first request, so that its trace lines are captured too.
        TraceCapture::install();
        m_standin = std::make_unique<StandinFixture>();
    }

    void init()
    {
        svc->apps.reset();
        // Also drops an answer or failure set by the test before, which shippedEditionRecord
        // relies on since it sets none itself.
        m_standin->reset();
        TraceCapture::lines().clear();
    }

    void requestAndRecord()
    {
        // A record left from before must not lend its ids to the new authentication.
        svc->apps = std::make_shared<Apps>(
            QJsonObject{{u"apps_id"_s, u"old-app"_s}, {u"mobile_id"_s, u"old-id"_s}});
        // Counting starts after the old record is in place, so that assignment is not one of the
        // two changes expected below.
        int changes = 0;
        auto notifier = svc->apps.addNotifier([&] { ++changes; });

        const QStringList seen = authWith(testFixture(u"auth_accepted.json"_s));
        QCOMPARE(seen, (QStringList{AppsServices::HTTP_PROCESSING, AppsServices::HTTP_COMPLETED}));
        QCOMPARE(changes, 2); // cleared at the start, set from the answer

        const StandinRequest req = m_standin->server().lastRequestTo(kAuthPath);
        QCOMPARE(req.method, u"POST"_s);
        QVERIFY(req.header("authorization").startsWith("Basic "));
        QCOMPARE(req.fields.value(u"apps_id"_s), Config::APPS_ID);
        QCOMPARE(req.fields.value(u"version"_s), u"1.0.0"_s);
        // Had the old record lent its ids, this would read old-id, and apps_id above would read
        // old-app.
        QCOMPARE(req.fields.value(u"mobile_id"_s), u"dev-local-1"_s);

        QVERIFY(svc->apps);
        const Apps& a = *svc->apps.value();
        QCOMPARE(a.status, 1); // "1" as text
        // The server's id replaces the dev-local-1 that was sent.
        QCOMPARE(a.mobile_id, u"srv-7731"_s);
        QCOMPARE(a.version.value(), u"2.4.1"_s);
        QCOMPARE(a.message, u"Welcome back"_s);
        QCOMPARE(a.href, u"http://downloads.example.org/pelma"_s);
        QCOMPARE(a.geo_ip.value(), u"10.1.2.3"_s);
        QCOMPARE(a.geo_code.value(), u"ID"_s);
        QCOMPARE(a.menuGeneratedDate.value(), u"05-03-2024 08:30:00"_s);
        QCOMPARE(a.navigationRoles.size(), 2);
        QCOMPARE(a.navigationRoles.at(1).toObject().value(u"menu_id"_s).toString(), u"31"_s);
        QCOMPARE(a.font_size.value(), 18); // missing: the answer's default
        QCOMPARE(a.icon_size.value(), 72);
        QVERIFY(!a.live_event.value()); // the empty text is none

        // Categories: show_tab_menu 0 is skipped, missing counts as shown, null is no category.
        const OptionalList<ChannelCategory> cats = a.channelCategoryList.value();
        // The list is optional, so its presence is checked before it is read.
        QVERIFY(cats);
        QCOMPARE(cats->size(), 2);
        QCOMPARE(cats->at(0)->category_name.value(), u"National"_s);
        QCOMPARE(cats->at(0)->channelList.value()->size(), 2);
        QCOMPARE(cats->at(0)->channelList.value()->at(1)->channel_name.value(), u"Two"_s);
        QCOMPARE(cats->at(1)->category_name.value(), u"Radio"_s);

        QCOMPARE(a.scheduleTypeList.value()->size(), 2);
        QCOMPARE(a.scheduleTypeList.value()->at(1)->schedule_type_name.value(), u"Catch-up"_s);

        QCOMPARE(*a.featureList.value(), (QStringList{u"chat_public"_s, u"tirsa"_s, u"qr"_s}));
        QVERIFY(svc->isFeatureOn(AppsServices::FEATURE_TIRSA));
        QVERIFY(!svc->isFeatureOn(AppsServices::FEATURE_ECOMMERCE_DEMO));

        // Every later request carries the record's ids.
        QCOMPARE(HttpUtil::envelopeFields({}).value(u"mobile_id"_s).toString(), u"srv-7731"_s);

        // The raw answer is traced with its token masked.
        const QString trace = TraceCapture::lines().join(QLatin1Char('\n'));
        // Shows that the answer did reach the trace; without it the token check below would also
        // pass on an empty trace.
        QVERIFY(trace.contains(u"Welcome back"_s));
        QVERIFY(!trace.contains(u"tok-9f8e7d6c"_s));
    }

    void statuses_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("features"); // -1: no feature list

        // Starts with a comma so it can be spliced in after the status, as in {'status':0 +
        // features + }. Refused rows carry the lists as well, to show that they are dropped and
        // not merely absent.
        const QByteArray features =
            ",'feature_list':[{'feature_id':'qr'}],'category_list':[{'category_name':'A'}]";
        QTest::newRow("sign-in") << json("{'status':-1" + features + "}") << -1 << true << 1;
        QTest::newRow("sign-in and subscribe")
            << json("{'status':'-2'" + features + "}") << -2 << true << 1;
        QTest::newRow("refused keeps no lists")
            << json("{'status':0" + features + "}") << 0 << false << -1;
        QTest::newRow("unknown status") << json("{'status':3" + features + "}") << 3 << false << -1;
        // A word that is no number gives status 0 and so counts as refused.
        QTest::newRow("status as word")
            << json("{'status':'ok'" + features + "}") << 0 << false << -1;
        QTest::newRow("accepted without features") << json("{'status':1}") << 1 << true << 0;
        // Lists of the wrong type become empty ones, not missing ones, and do not spoil the
        // accepted status: hence 0 features and not -1.
        QTest::newRow("lists of wrong type")
            << json("{'status':1,'feature_list':'qr','category_list':{},'schedule_type_list':null,"
                    "'menu_list':7,'menu_hide':'x'}")
            << 1 << true << 0;
        // The record must be the top-level object: the status 1 inside the array is not picked up
        // and the status stays 0.
        QTest::newRow("array") << json("[{'status':1}]") << 0 << false << -1;
    }

    void statuses()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(int, features);

        // A refused or unreadable status is still a completed request; the refusal shows only in
        // the record.
        QCOMPARE(authWith(answer).last(), AppsServices::HTTP_COMPLETED);
        QVERIFY(svc->apps);
        const Apps& a = *svc->apps.value();
        QCOMPARE(a.status, status);
        // Acceptance is read from the lists: statuses 1, -1 and -2 give all three a value, even an
        // empty one, and other statuses give none of them.
        QCOMPARE(bool(a.featureList.value()), accepted);
        QCOMPARE(bool(a.channelCategoryList.value()), accepted);
        QCOMPARE(bool(a.scheduleTypeList.value()), accepted);
        // With -1 the list has no value, so its size must not be read.
        if (features >= 0)
            QCOMPARE(a.featureList.value()->size(), features);
        QVERIFY(a.menuList.value().isEmpty());
    }

    void answerNotJson()
    {
        // The page speaks of a 502 only in its text; it arrives as an ordinary answer, so the
        // request completes and the decoder is what fails.
        QCOMPARE(authWith("<html><body>502 Bad Gateway</body></html>").last(),
                 AppsServices::HTTP_COMPLETED);
        const Apps& a = *svc->apps.value();
        QCOMPARE(a.status, 0);
        QVERIFY(!a.message.isEmpty()); // the decoder's text
        QCOMPARE(a.href, QString());
        QVERIFY(!a.featureList.value());
        QVERIFY(a.menuList.value().isEmpty());
        QVERIFY(a.navigationRoles.isEmpty());
        // Asking for a feature must also work on a record without a feature list, and the answer
        // is then no.
        QVERIFY(!svc->isFeatureOn(AppsServices::FEATURE_QR));
    }

    void transportFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("close");
        QTest::newRow("http 500") << 500 << false;
        QTest::newRow("unauthorized") << 401 << false;
        QTest::newRow("connection closed") << 0 << true;
    }

    void transportFailure()
    {
        QFETCH(int, status);
        QFETCH(bool, close);
        m_standin->server().setBehaviour(kAuthPath, StandinBehaviour{status, close, 0, false});
        EventLog log(kAuthEvents);
        svc->auth(startFields);
        QVERIFY(log.waitFor({AppsServices::HTTP_COMPLETED, AppsServices::HTTP_ERROR}));
        QCOMPARE(log.seen, (QStringList{AppsServices::HTTP_PROCESSING, AppsServices::HTTP_ERROR}));
        QVERIFY(!svc->apps);
        // Taking value(0) of the filtered lines gives an empty string when none matches, so the
        // next check can fail with the whole trace as its message.
        const QString line = TraceCapture::lines().filter(u"Http Request had an error: "_s).value(0);
        QVERIFY2(!line.isEmpty(), qPrintable(TraceCapture::lines().join(u'\n')));
        // The closed connection row has no HTTP status to look for; the full comparison at the end
        // covers its line.
        if (status)
            QVERIFY(line.endsWith(QString::number(status)));

        // The line holds the failure's text, its detail and the status, each after a blank.
        HttpFailure failure;
        bool failed = false;
        // Repeats the request while the failure is still set, to get the parts from which the
        // first line was built. That line was copied beforehand, so this request's own trace
        // cannot replace it.
        HttpUtil::getInstance()->sendHttpRequest(
            QUrl(Config::GLOBAL_PATH + "apps/auth"_L1), startFields, this, [](const QByteArray&) {},
            [&](const HttpFailure& f) {
                failure = f;
                failed = true;
            });
        // The callbacks write to locals of this function, so the wait keeps those alive until the
        // failure has been delivered.
        QVERIFY(QTest::qWaitFor([&] { return failed; }, 5000));
        QVERIFY(!failure.detail.isEmpty());
        // With status 500 the line must read: the prefix, the text, the detail, then 500, with
        // single blanks between them.
        QCOMPARE(line, u"Http Request had an error: "_s + failure.text + u' ' + failure.detail +
                           u' ' + QString::number(failure.status));
    }

    void shippedEditionRecord()
    {
        // The stand-in's own record, as scripts/run serves it, opens the client.
        QCOMPARE(authRun().last(), AppsServices::HTTP_COMPLETED);
        const Apps& a = *svc->apps.value();
        QCOMPARE(a.status, Apps::STATUS_READY);
        QCOMPARE(a.apps_id, Config::APPS_ID);
        QVERIFY(!a.mobile_id.isEmpty());
        QVERIFY(a.channelCategoryList.value()->size() >= 3);
        QCOMPARE(a.scheduleTypeList.value()->size(), 3);
        QVERIFY(svc->isFeatureOn(AppsServices::FEATURE_CHAT_PUBLIC));
        QVERIFY(svc->isFeatureOn(AppsServices::FEATURE_ECOMMERCE_DEMO));
        QVERIFY(!a.menuGeneratedDate.value().isEmpty());
    }
};

// No widgets are involved, so a core application is enough; its event loop carries the network
// traffic.
QTEST_GUILESS_MAIN(TestEditionAuth)
#include "tst_EditionAuth.moc"
