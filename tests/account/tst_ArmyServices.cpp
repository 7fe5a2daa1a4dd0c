#include "AccountTestSupport.h"
#include "foundation/services/ArmyServices.h"

#include <QTest>
#include <functional>

namespace {

// All six events are watched, not just the two a test expects, so that another operation's
// completion would show up in the log.
const QStringList kEvents{"HTTPProcessing",
                          "HTTPError",
                          "HTTPSaveReferenceCodeCompleted",
                          "HTTPRefererRegistrationCompleted",
                          "HTTPReferenceStatisticCompleted",
                          "HTTPReferenceIntroductionCompleted"};

// One row of the table. The member function pointer is held in a std::function, so the service is
// passed as the first argument. The path serves both to set the server's answer and to find the
// recorded request.
struct Op
{
    const char* name;
    std::function<void(ArmyServices&, const FieldMap&)> call;
    QString path;
    QString completion;
    FieldMap fields;
};

// Rows are found again by position, so the order must be the same on each call. Here the list is
// fixed.
QList<Op> operations()
{
    return {
        {"saveReferenceCode",
         &ArmyServices::saveReferenceCode,
         "/api108/v2/army/save_reference_code",
         "HTTPSaveReferenceCodeCompleted",
         {{"referral_number", "ARMY1001"},
          {"mobile_id", "dev-A"},
          {"user_id", "4711"},
          {"encryption_key", "k"}}},
        {"submitRefererRegistration",
         &ArmyServices::submitRefererRegistration,
         "/api108/v2/army/register_referer_user",
         "HTTPRefererRegistrationCompleted",
         {{"mobile_id", "dev-A"},
          {"id_type", 1},
          {"id_number", "317"},
          {"bank_code", "014"},
          {"bank_account_name", "Ana"},
          {"bank_account_number", "12 34"},
          {"mobile_no", "0811"}}},
        {"getReferenceStatistic",
         &ArmyServices::getReferenceStatistic,
         "/api108/v2/army/reference_history",
         "HTTPReferenceStatisticCompleted",
         {{"reference_number", "ARMY1001"}}},
        {"getReferenceIntroduction",
         &ArmyServices::getReferenceIntroduction,
         "/api108/v2/army/introduction",
         "HTTPReferenceIntroductionCompleted",
         {}},
    };
}

} // namespace

class TestArmyServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountEnvironment> m_env;

    void addOpRows() { addOperationRows(operations()); }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before the environment is built and removed after it is gone, so traces from
        // its set-up and tear-down are captured too.
        TraceCapture::install();
        m_env = std::make_unique<AccountEnvironment>();
    }
    void cleanupTestCase()
    {
        m_env.reset();
        TraceCapture::uninstall();
    }
    void init()
    {
        m_env->reset();
        // The texts are written before each test, not once, because
        // signedRequestAndMissingSettings removes the third.
        Settings& s = Settings::instance();
        s.set("referral/signing_text_1", "s1-alpha");
        s.set("referral/signing_text_2", "s2-beta");
        s.set("referral/signing_text_3", "s3-gamma");
        s.set("referral/signing_text_4", "s4-delta");
    }

    void requestsAndAnswers_data() { addOpRows(); }
    void requestsAndAnswers()
    {
        QFETCH(int, row);
        const Op op = operations().at(row);
        ArmyServices svc;
        EventLog log;
        log.watch(svc, kEvents, this);
        op.call(svc, op.fields);
        // Compared before the event loop runs again: HTTPProcessing has to be dispatched inside
        // the call itself, and the answer must not be.
        QCOMPARE(log.types, QStringList{"HTTPProcessing"});
        QVERIFY(waitUntil([&] { return log.types.size() == 2; }));
        QCOMPARE(log.types.last(), op.completion);
        QCOMPARE(log.last()[u"rcode"].toInt(), 1);

        const StandinRequest req = m_env->server().lastRequestTo(op.path);
        QCOMPARE(req.method, QStringLiteral("POST"));
        QCOMPARE(req.header("authorization"), m_env->authorization());
        // No row passes customer_id or apps_id, so these two values show that the service adds
        // them itself.
        QCOMPARE(req.fields.value("customer_id"), QStringLiteral("4711"));
        QCOMPARE(req.fields.value("apps_id"), QStringLiteral("com.quorvane.kavro.pelma"));
        // Values are compared as text because the form carries text: id_type goes in as the number
        // 1 and arrives as "1". The inner space of "12 34" must survive.
        for (auto it = op.fields.cbegin(); it != op.fields.cend(); ++it)
            QCOMPARE(req.fields.value(it.key()), it.value().toString());
        // Beside the caller's fields only the nine common fields go.
        QSet<QString> expected{"apps_id",  "version",   "mobile_id",   "device_id", "screen_size",
                               "latitude", "longitude", "customer_id", "lang"};
        // mobile_id is in both groups and counts once in the set. For saveReferenceCode that makes
        // 9 + 4 - 1 = 12 names, for getReferenceIntroduction just the 9.
        for (auto it = op.fields.cbegin(); it != op.fields.cend(); ++it)
            expected.insert(it.key());
        QCOMPARE(QSet<QString>(req.fields.keyBegin(), req.fields.keyEnd()), expected);
    }

    // The answer arrives as decoded, refusals and undecodable bodies included.
    void carriedAnswers_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QList<Op> ops = operations();
        for (int i = 0; i < ops.size(); ++i) {
            // An empty expected message stands for "some text, whatever it says", as in the row
            // below whose body is not JSON.
            QTest::addRow("%s refused", ops.at(i).name)
                << i << J("{'rcode':0,'message':'Kode salah'}") << "Kode salah";
            QTest::addRow("%s not JSON", ops.at(i).name)
                << i << QByteArray("Server error") << QString();
        }
    }
    void carriedAnswers()
    {
        QFETCH(int, row);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const Op op = operations().at(row);
        m_env->server().setAnswer(op.path, body);
        ArmyServices svc;
        EventLog log;
        log.watch(svc, kEvents, this);
        op.call(svc, op.fields);
        QVERIFY(waitUntil([&] { return log.types.size() == 2; }));
        QCOMPARE(log.types.last(), op.completion);
        // The default of -1 tells a missing rcode from a real 0, which a plain toInt() would not.
        QCOMPARE(log.last()[u"rcode"].toInt(-1), 0);
        if (message.isEmpty())
            QVERIFY(!log.last()[u"message"].toString().isEmpty());
        else
            QCOMPARE(log.last()[u"message"].toString(), message);
    }

    void transportFailure_data() { addOpRows(); }
    void transportFailure()
    {
        QFETCH(int, row);
        const Op op = operations().at(row);
        m_env->server().setBehaviour(op.path, {503, false, 0, false});
        ArmyServices svc;
        EventLog log;
        log.watch(svc, kEvents, this);
        op.call(svc, op.fields);
        QVERIFY(waitUntil([&] { return log.types.size() == 2; }));
        // A transport failure ends in HTTPError instead of the operation's completion event, so a
        // caller has to listen for both.
        QCOMPARE(log.types, (QStringList{"HTTPProcessing", "HTTPError"}));
        QVERIFY(TraceCapture::contains(QStringLiteral("Http Request had an error: 503")));
    }

    // Expected digests were computed outside the client (MD5 over the UTF-8 of the seven
    // texts joined, with this test's signing texts).
    void signature_data()
    {
        QTest::addColumn<QString>("appsId");
        QTest::addColumn<QString>("mobileId");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        const QString app = QStringLiteral("com.quorvane.kavro.pelma");
        // The other rows change one input of this one: the device, the code or the application.
        // The joined order is text 1, application, text 2, device, text 3, code, text 4.
        QTest::newRow("device A") << app << "dev-A"
                                  << "ARMY1001"
                                  << "4714616b8ae94a5b7853db9dba4a18ce";
        QTest::newRow("device B, same code") << app << "dev-B"
                                             << "ARMY1001"
                                             << "77464a0af9153b72ebf512b3ba5625cf";
        QTest::newRow("code outside ASCII")
            << app << "dev-A" << QStringLiteral("kodé-ü") << "ed8d4d8d1b229b5e514749cfd497e9be";
        QTest::newRow("other application") << "other.app"
                                           << "dev-A"
                                           << "ARMY1001"
                                           << "589957e4302e9d7d6a8685d94ef54565";
    }
    void signature()
    {
        QFETCH(QString, appsId);
        QFETCH(QString, mobileId);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(ArmyServices::requestSignature(appsId, mobileId, code), expected);
    }

    // The signature goes out as computed; without its settings there is none.
    void signedRequestAndMissingSettings()
    {
        // Computed while all four signing texts are set. The service sends the key it is given, so
        // the digest below equals that of the "code outside ASCII" row.
        const QString key = ArmyServices::requestSignature("com.quorvane.kavro.pelma", "dev-A",
                                                           QStringLiteral("kodé-ü"));
        ArmyServices svc;
        EventLog log;
        log.watch(svc, kEvents, this);
        svc.saveReferenceCode({{"referral_number", QStringLiteral("kodé-ü")},
                               {"mobile_id", "dev-A"},
                               {"user_id", "4711"},
                               {"encryption_key", key}});
        QVERIFY(waitUntil([&] { return log.types.size() == 2; }));
        const StandinRequest req =
            m_env->server().lastRequestTo("/api108/v2/army/save_reference_code");
        QCOMPARE(req.fields.value("encryption_key"),
                 QStringLiteral("ed8d4d8d1b229b5e514749cfd497e9be"));
        QCOMPARE(req.fields.value("referral_number"), QStringLiteral("kodé-ü"));

        // Removed last, since the key above needs it. One absent text is enough to give an empty
        // signature.
        Settings::instance().remove("referral/signing_text_3");
        QCOMPARE(ArmyServices::requestSignature("com.quorvane.kavro.pelma", "dev-A", "ARMY1001"),
                 QString());
    }
};

QTEST_GUILESS_MAIN(TestArmyServices)
#include "tst_ArmyServices.moc"
