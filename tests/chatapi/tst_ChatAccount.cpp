#include "ChatTestSupport.h"
#include "chat/events/MorikLoginEvent.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/models/FriendModel.h"
#include "foundation/user/UserActivity.h"
#include "foundation/manager/LanguageManager.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTest>


namespace {
const QString LOGIN = QStringLiteral("/1.0/api/users/authentication/kavro");
const QString CHANGE = QStringLiteral("/1.0/api/users/account/changepwd/1001");

QJsonObject storedAccount(const QString& password = QStringLiteral("old-pw"))
{
    return {{QStringLiteral("account_id"), QStringLiteral("1001")},
            {QStringLiteral("account_service_name"), QStringLiteral("ana.r@chat.pelma.test")},
            {QStringLiteral("device_id"), QStringLiteral("42")},
            {QStringLiteral("password"), password}};
}
} // namespace

// Every event of a manager, in order.
struct Recorded
{
    QString type;
    std::optional<QString> rcode;
    QString message;
    FriendModelPtr account;
};

// The text the client shows for a failed request, in the current language.
static QString requestErrorText()
{
    return LanguageManager::instance().getTranslation(QStringLiteral("httprequesterror"));
}

class TestChatAccount : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinServer& server() { return m_standin->server(); }

    // A manager of the test's own with every event recorded.
    std::unique_ptr<MorikUserManager> makeManager(QList<Recorded>& events)
    {
        auto m = std::make_unique<MorikUserManager>();
        for (const QString& type :
             {MorikLoginEvent::ON_LOGGING_IN, MorikLoginEvent::ON_LOGGED_IN,
              MorikLoginEvent::ON_LOGIN_FAILED, MorikLoginEvent::ON_CHANGE_PASSWORD_SUCCEED,
              MorikLoginEvent::ON_CHANGE_PASSWORD_FAILED}) {
            m->addEventListener(type, [&events](const Event& e) {
                const auto& l = static_cast<const MorikLoginEvent&>(e);
                events << Recorded{l.type(), l.rcode, l.message, l.morikAccount};
            });
        }
        return m;
    }

    static int count(const QList<Recorded>& events, const QString& type)
    {
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const Recorded& r) { return r.type == type; }));
    }

    static bool finished(const QList<Recorded>& events)
    {
        return !events.isEmpty() && events.last().type != MorikLoginEvent::ON_LOGGING_IN;
    }

    static void login(MorikUserManager& m, const QString& deviceId = QString())
    {
        m.doLogin(QStringLiteral("ana@example.com"), QStringLiteral("pw 1&2"),
                  QStringLiteral("Ana"), QStringLiteral("R"), QStringLiteral("ana"), deviceId);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        m_standin = startChatStandin();
    }

    void init()
    {
        UserActivity::getInstance()->saveMorikUser(std::nullopt);
        m_standin->reset();
        TraceCapture::lines().clear();
    }

    void fillFromObject()
    {
        FriendModel m;
        m.account_name = QStringLiteral("kept");
        m.gender = QStringLiteral("emptied");
        int idChanges = 0;
        auto notifier = m.account_id.addNotifier([&] { ++idChanges; });
        const QJsonObject answer{
            {QStringLiteral("account_id"), 1001},
            {QStringLiteral("count_friends"), 2.5},
            {QStringLiteral("account_status"), true},
            {QStringLiteral("full_name"), QStringLiteral("Ana R")},
            {QStringLiteral("phone"), QJsonValue::Null},
            {QStringLiteral("account_name"), QJsonObject{{QStringLiteral("x"), 1}}},
            {QStringLiteral("profile_picture"),
             QJsonObject{{QStringLiteral("thumb"), QStringLiteral("t.jpg")}}}};
        m.setViewValuesFromObject(answer);
        QCOMPARE(m.account_id.value(), OptText(QStringLiteral("1001")));
        QCOMPARE(m.count_friends.value(), OptText(QStringLiteral("2.5")));
        QCOMPARE(m.account_status.value(), OptText(QStringLiteral("true")));
        QCOMPARE(m.full_name.value(), OptText(QStringLiteral("Ana R")));
        QCOMPARE(m.phone.value(), std::nullopt);
        QCOMPARE(m.gender.value(), std::nullopt); // absent: emptied
        // A value that does not fit leaves the field and is traced; the walk goes on.
        QCOMPARE(m.account_name.value(), OptText(QStringLiteral("kept")));
        QVERIFY(!m.profile_picture.value());
        QCOMPARE(TraceCapture::lines().filter(QStringLiteral("Error:")).size(), 2);
        QCOMPARE(idChanges, 1);
        m.setViewValuesFromObject(answer);
        QCOMPARE(idChanges, 1); // same value: no notice
    }

    void storedFormRoundTrip()
    {
        FriendModel m(QJsonObject{{QStringLiteral("account_id"), QStringLiteral("1001")},
                                  {QStringLiteral("email"), QStringLiteral("")}});
        m.password = QStringLiteral("pw");
        const QJsonObject stored = m.toStored();
        QCOMPARE(stored.size(), 23);
        QCOMPARE(stored.value(QLatin1String("password")).toString(), QStringLiteral("pw"));
        QVERIFY(stored.value(QLatin1String("full_name")).isNull());
        const FriendModelPtr back = FriendModel::fromStored(stored);
        QCOMPARE(back->account_id.value(), OptText(QStringLiteral("1001")));
        QCOMPARE(back->email.value(), OptText(QString())); // empty stays distinct from absent
        QCOMPARE(back->full_name.value(), std::nullopt);
        QCOMPARE(back->password.value(), OptText(QStringLiteral("pw")));
        QVERIFY(!FriendModel::fromStored(std::nullopt));
    }

    void statusOnCreation()
    {
        QList<Recorded> events;
        QCOMPARE(makeManager(events)->loggedinStatus, MorikUserManager::NOT_LOGGED_IN);
        UserActivity::getInstance()->saveMorikUser(storedAccount());
        auto m = makeManager(events);
        QCOMPARE(m->loggedinStatus, MorikUserManager::LOGGED_IN);
        QCOMPARE(m->reloggedin_attempt, 0);
        QVERIFY(m->userAccount);
        QCOMPARE(m->userAccount->password.value(), OptText(QStringLiteral("old-pw")));
        QVERIFY(events.isEmpty());
    }

    void loginRequest()
    {
        QList<Recorded> events;
        auto m = makeManager(events);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        login(*m);
        QCOMPARE(m->loggedinStatus, MorikUserManager::LOGGING_IN);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0).type, MorikLoginEvent::ON_LOGGING_IN);
        QVERIFY(QTest::qWaitFor([&] { return finished(events); }));
        const StandinRequest req = server().lastRequestTo(LOGIN);
        QCOMPARE(req.method, QStringLiteral("POST"));
        QVERIFY(req.header("authorization").isEmpty());
        const QString deviceId = req.fields.value(QStringLiteral("device_id"));
        QVERIFY(deviceId.toLongLong() >= before &&
                deviceId.toLongLong() <= QDateTime::currentMSecsSinceEpoch());
        const QMap<QString, QString> expected{
            {QStringLiteral("user_email"), QStringLiteral("ana@example.com")},
            {QStringLiteral("user_pass"), QStringLiteral("pw 1&2")},
            {QStringLiteral("first_name"), QStringLiteral("Ana")},
            {QStringLiteral("last_name"), QStringLiteral("R")},
            {QStringLiteral("display_name"), QStringLiteral("ana")},
            {QStringLiteral("device_name"), QStringLiteral("mobile-device-kavro")},
            {QStringLiteral("device_id"), deviceId},
            {QStringLiteral("phone"), QString()},
            {QStringLiteral("lang"), QStringLiteral("en-US")}};
        QCOMPARE(req.fields, expected);
        QVERIFY(!TraceCapture::lines().join(QLatin1Char('\n')).contains(QLatin1String("pw 1&2")));
        // The device id of the request is the account's.
        QCOMPARE(m->userAccount->device_id.value(), OptText(deviceId));

        // A given device id is used as it is; without one each login makes a new one.
        events.clear();
        login(*m, QStringLiteral("dev-7"));
        QVERIFY(QTest::qWaitFor([&] { return finished(events); }));
        QCOMPARE(server().lastRequestTo(LOGIN).fields.value(QStringLiteral("device_id")),
                 QStringLiteral("dev-7"));
        events.clear();
        login(*m);
        QVERIFY(QTest::qWaitFor([&] { return finished(events); }));
        QVERIFY(
            server().lastRequestTo(LOGIN).fields.value(QStringLiteral("device_id")).toLongLong() >
            deviceId.toLongLong());
    }

    void loginAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer"); // empty: the fixture
        QTest::addColumn<bool>("badBody");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("rcode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedId"); // account_id stored afterwards
        QTest::newRow("OK") << QByteArray() << false << MorikLoginEvent::ON_LOGGED_IN << "OK"
                            << "Login success"
                            << "1001";
        QTest::newRow("refused") << QByteArray(
                                        "{\"rcode\":\"NOT_FOUND\",\"message\":\"Wrong password\"}")
                                 << false << MorikLoginEvent::ON_LOGIN_FAILED << "NOT_FOUND"
                                 << "Wrong password"
                                 << "old";
        QTest::newRow("not JSON") << QByteArray() << true << MorikLoginEvent::ON_LOGIN_FAILED
                                  << "FAILED"
                                  << requestErrorText()
                                  << "old";
        QTest::newRow("OK without account")
            << QByteArray("{\"rcode\":\"OK\",\"message\":\"Login success\"}") << false
            << MorikLoginEvent::ON_LOGIN_FAILED << "FAILED"
            << requestErrorText()
            << "old";
        QTest::newRow("OK with a sparse account")
            << QByteArray("{\"rcode\":\"OK\",\"message\":\"\",\"account\":{\"account_id\":7}}")
            << false << MorikLoginEvent::ON_LOGGED_IN << "OK"
            << ""
            << "7";
    }

    void loginAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, badBody);
        QFETCH(QString, type);
        QFETCH(QString, rcode);
        QFETCH(QString, message);
        QFETCH(QString, storedId);
        QJsonObject old = storedAccount();
        old.insert(QStringLiteral("account_id"), QStringLiteral("old"));
        UserActivity::getInstance()->saveMorikUser(old);
        if (!answer.isEmpty())
            server().setAnswer(LOGIN, answer);
        server().setBehaviour(LOGIN, {0, false, 0, badBody});
        QList<Recorded> events;
        auto m = makeManager(events);
        const FriendModelPtr before = m->userAccount;
        login(*m);
        QVERIFY(QTest::qWaitFor([&] { return finished(events); }));
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.last().type, type);
        QCOMPARE(events.last().rcode, OptText(rcode));
        QCOMPARE(events.last().message, message);
        const std::optional<QJsonObject> stored = UserActivity::getInstance()->getMorikUser();
        QVERIFY(stored);
        QCOMPARE(stored->value(QLatin1String("account_id")).toString(), storedId);
        if (type == MorikLoginEvent::ON_LOGGED_IN) {
            QCOMPARE(m->loggedinStatus, MorikUserManager::LOGGED_IN);
            const FriendModelPtr account = events.last().account;
            QVERIFY(account);
            QCOMPARE(m->userAccount, account);
            QCOMPARE(account->password.value(), OptText(QStringLiteral("pw 1&2")));
            QVERIFY(!FriendModel::text(account->device_id).isEmpty());
            QVERIFY(!account->profile_picture.value()); // nested objects are not converted
            // The stored object carries the password to the user state, which keeps it in
            // the encrypted store.
            QCOMPARE(stored->value(QLatin1String("password")).toString(), QStringLiteral("pw 1&2"));
            QCOMPARE(stored->value(QLatin1String("device_id")).toString(),
                     FriendModel::text(account->device_id));
            if (storedId == QLatin1String("7"))
                QCOMPARE(account->full_name.value(), std::nullopt);
            else
                QCOMPARE(account->account_service_name.value(),
                         OptText(QStringLiteral("ana.r@chat.pelma.test")));
        } else {
            QCOMPARE(m->loggedinStatus, MorikUserManager::LOGGED_IN_FAILED);
            QCOMPARE(m->userAccount, before);
            QVERIFY(!events.last().account);
        }
    }

    void transportFailureRetriesThreeTimes()
    {
        server().setBehaviour(LOGIN, {0, true, 0, false});
        QList<Recorded> events;
        auto m = makeManager(events);
        for (int round = 0; round < 2; ++round) {
            events.clear();
            server().clearRequests();
            login(*m);
            QVERIFY(QTest::qWaitFor([&] { return finished(events); }));
            QCOMPARE(count(events, MorikLoginEvent::ON_LOGGING_IN), 4);
            QCOMPARE(count(events, MorikLoginEvent::ON_LOGIN_FAILED), 1);
            QCOMPARE(events.last().rcode, OptText(QStringLiteral("FAILED")));
            QVERIFY(events.last().message.startsWith(requestErrorText() + QLatin1Char(':')));
            QVERIFY(events.last().message.size() > requestErrorText().size() + 1);
            QCOMPARE(m->loggedinStatus, MorikUserManager::LOGGED_IN_FAILED);
            QCOMPARE(m->reloggedin_attempt, 0);
            // Each attempt made its own device id.
            QSet<QString> ids;
            for (const StandinRequest& r : server().requestsTo(LOGIN))
                ids.insert(r.fields.value(QStringLiteral("device_id")));
            QCOMPARE(ids.size(), 4);
            QVERIFY(server().requestsTo(LOGIN).size() >= 4);
        }
    }

    // Retries used before an answer are given back: the next login has all three.
    void answerResetsRetries()
    {
        server().setBehaviour(LOGIN, {0, true, 0, false});
        QList<Recorded> events;
        auto m = makeManager(events);
        bool answered = false;
        m->addEventListener(MorikLoginEvent::ON_LOGGING_IN, [&](const Event&) {
            if (!answered && count(events, MorikLoginEvent::ON_LOGGING_IN) == 3) {
                answered = true; // the third attempt gets an answer
                server().clearBehaviours();
            }
        });
        login(*m);
        QVERIFY(QTest::qWaitFor([&] { return finished(events); }));
        QCOMPARE(events.last().type, MorikLoginEvent::ON_LOGGED_IN);
        QCOMPARE(m->reloggedin_attempt, 0);

        server().setBehaviour(LOGIN, {0, true, 0, false});
        events.clear();
        login(*m);
        QVERIFY(QTest::qWaitFor([&] { return finished(events); }));
        QCOMPARE(count(events, MorikLoginEvent::ON_LOGGING_IN), 4);
        QCOMPARE(events.last().type, MorikLoginEvent::ON_LOGIN_FAILED);
    }

    void changePasswordWithoutStoredAccountSendsNothing()
    {
        QList<Recorded> events;
        auto m = makeManager(events);
        m->changePassword(QStringLiteral("a"), QStringLiteral("b"));
        QVERIFY(events.isEmpty());
        // A later request is the first the server sees.
        UserActivity::getInstance()->saveMorikUser(storedAccount());
        m->changePassword(QStringLiteral("old-pw"), QStringLiteral("new-pw"));
        QVERIFY(QTest::qWaitFor([&] { return !events.isEmpty(); }));
        QCOMPARE(server().requests().size(), 1);
        QCOMPARE(events.size(), 1);
    }

    void changePassword_data()
    {
        QTest::addColumn<QByteArray>("answer"); // empty: the fixture
        QTest::addColumn<bool>("badBody");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("inMemory"); // an account of this run besides the stored one
        QTest::addColumn<QString>("type");
        QTest::addColumn<OptText>("rcode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedPassword");
        const QString ok = MorikLoginEvent::ON_CHANGE_PASSWORD_SUCCEED;
        const QString failed = MorikLoginEvent::ON_CHANGE_PASSWORD_FAILED;
        QTest::newRow("accepted") << QByteArray() << false << false << true << ok
                                  << OptText(QStringLiteral("OK")) << "Password changed"
                                  << "new-pw";
        QTest::newRow("accepted, only the stored account")
            << QByteArray() << false << false << false << ok << OptText(QStringLiteral("OK"))
            << "Password changed"
            << "new-pw";
        QTest::newRow("refused")
            << QByteArray("{\"rcode\":\"WRONG\",\"message\":\"Old password is wrong\"}") << false
            << false << true << failed << OptText(QStringLiteral("WRONG"))
            << "Old password is wrong"
            << "old-pw";
        QTest::newRow("not JSON") << QByteArray() << true << false << true << failed
                                  << OptText(QStringLiteral("FAILED")) << requestErrorText()
                                  << "old-pw";
        QTest::newRow("transport")
            << QByteArray() << false << true << true << failed << OptText() << "*"
            << "old-pw";
    }

    void changePassword()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, badBody);
        QFETCH(bool, close);
        QFETCH(bool, inMemory);
        QFETCH(QString, type);
        QFETCH(OptText, rcode);
        QFETCH(QString, message);
        QFETCH(QString, storedPassword);
        if (!answer.isEmpty())
            server().setAnswer(CHANGE, answer);
        server().setBehaviour(CHANGE, {0, close, 0, badBody});
        UserActivity::getInstance()->saveMorikUser(storedAccount());
        QList<Recorded> events;
        auto m = makeManager(events);
        if (!inMemory)
            m->userAccount = nullptr;
        const int status = m->loggedinStatus;
        m->changePassword(QStringLiteral("old-pw"), QStringLiteral("new-pw"));
        QVERIFY(QTest::qWaitFor([&] { return !events.isEmpty(); }));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.at(0).type, type);
        QCOMPARE(events.at(0).rcode, rcode);
        if (message == QLatin1String("*"))
            QVERIFY(!events.at(0).message.isEmpty());
        else
            QCOMPARE(events.at(0).message, message);
        const StandinRequest req = server().lastRequestTo(CHANGE);
        QCOMPARE(req.method, QStringLiteral("POST"));
        const QMap<QString, QString> fields{{QStringLiteral("old_pass"), QStringLiteral("old-pw")},
                                            {QStringLiteral("new_pass"), QStringLiteral("new-pw")},
                                            {QStringLiteral("lang"), QStringLiteral("en-US")}};
        QCOMPARE(req.fields, fields);
        QCOMPARE(UserActivity::getInstance()
                     ->getMorikUser()
                     ->value(QLatin1String("password"))
                     .toString(),
                 storedPassword);
        // The rest of the stored account is kept.
        QCOMPARE(UserActivity::getInstance()
                     ->getMorikUser()
                     ->value(QLatin1String("account_service_name"))
                     .toString(),
                 QStringLiteral("ana.r@chat.pelma.test"));
        if (m->userAccount)
            QCOMPARE(m->userAccount->password.value(), OptText(storedPassword));
        QCOMPARE(m->loggedinStatus, status);
        QVERIFY(!TraceCapture::lines().join(QLatin1Char('\n')).contains(QLatin1String("new-pw")));
    }

    void logoutClearsOnlyTheStoredEntry()
    {
        UserActivity::getInstance()->saveMorikUser(storedAccount());
        QList<Recorded> events;
        auto m = makeManager(events);
        m->saveMorikUser(nullptr);
        QVERIFY(!m->getMorikUser());
        QVERIFY(m->userAccount);
        QCOMPARE(m->loggedinStatus, MorikUserManager::LOGGED_IN);
    }

    void sharedInstance()
    {
        QCOMPARE(MorikUserManager::getInstance(), MorikUserManager::getInstance());
    }
};

QTEST_GUILESS_MAIN(TestChatAccount)
#include "tst_ChatAccount.moc"
