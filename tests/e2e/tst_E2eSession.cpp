// The client from its first start as a new user meets it: the edition's authentication and
// its envelope, the sign-in kept across a restart with its password only in the encrypted
// store, the menu from its stored copy, and the sign-in gate of the editions that ask for it.
#include "DemoService.h"
#include "ReviewShot.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/views/PrivacyView.h"
#include "foundation/platform/EncryptedStore.h"
#include "foundation/user/UserActivity.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kAuth = u"/global/apps/auth"_s;
const QString kMenu = u"/api108/v2/menu/navigation_list"_s;
const QString kLogin = u"/api108/v2/customer/login"_s;
const QString kSubscription = u"/api108/customer/subscription"_s;
// Never a fixture's value: if it shows up in a file, it was written in clear.
const QString kPassword = u"e2e-Secret-4711"_s;

// The demonstration edition's answer with some members changed.
QByteArray edition(const QJsonObject& changes)
{
    QFile f(QStringLiteral(PELMATV_STANDIN_FIXTURES) + u"/global/apps/auth.json"_s);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
} // namespace

class TestE2eSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoService> demo;

    bool accepted() const
    {
        return QTest::qWaitFor([&] { return demo->app()->state() == PelmaTV::State::Accepted; },
                               10000);
    }
    int requestsTo(const QString& path) const { return demo->server().requestsTo(path).size(); }

private Q_SLOTS:
    void init()
    {
        DemoService::forgetDevice();
        demo = std::make_unique<DemoService>();
    }
    void cleanup() { demo.reset(); }

    void firstStartSignInAndRestarts()
    {
        // First start: the envelope of a new device, then the menu from the server.
        QVERIFY(demo->startClient());
        QVERIFY(accepted());
        StandinRequest auth = demo->server().lastRequestTo(kAuth);
        QCOMPARE(auth.fields.value(u"mobile_id"_s), QString());
        QCOMPARE(auth.fields.value(u"customer_id"_s), u"-2"_s);
        QCOMPARE(auth.fields.value(u"apps_id"_s), u"com.quorvane.kavro.pelma"_s);
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(kMenu), 1, 10000);
        QVERIFY(!UserActivity::getInstance()->getCustomer());

        // Signed in through the form: the demonstration customer is stored.
        QVERIFY(demo->signInThroughTheForm(u"demo@pelma.test"_s, kPassword));
        const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
        QVERIFY(customer);
        const QString customerId = customer->customer_id.value().toString();
        QVERIFY(!customerId.isEmpty());
        QCOMPARE(demo->server().lastRequestTo(kLogin).fields.value(u"password"_s), kPassword);

        // A restart: the stored device id and customer go out; the menu comes from its copy.
        demo->endClient();
        demo->server().clearRequests();
        QVERIFY(demo->startClient());
        QVERIFY(accepted());
        auth = demo->server().lastRequestTo(kAuth);
        QCOMPARE(auth.fields.value(u"mobile_id"_s), u"standin-device-0001"_s);
        QCOMPARE(auth.fields.value(u"customer_id"_s), customerId);
        QVERIFY(UserActivity::getInstance()->getCustomer());
        QCOMPARE(UserActivity::getInstance()->getCustomer()->password.value().toString(), kPassword);
        QTest::qWait(500);
        QCOMPARE(requestsTo(kMenu), 0);
        QVERIFY(demo->view()->menuView);

        // The password is in the encrypted store only, never in a stored file.
        QCOMPARE(filesHolding(kPassword.toUtf8()), QStringList());

        // A changed menu date: the menu is asked for again.
        demo->endClient();
        demo->server().clearRequests();
        demo->server().setAnswer(kAuth, edition({{u"generated_date"_s, u"06-03-2024 09:00:00"_s}}));
        QVERIFY(demo->startClient());
        QVERIFY(accepted());
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(kMenu), 1, 10000);
        ReviewShot(u"e2e"_s).save(demo->app(), u"e2e-restarted"_s);
    }

    // Editions of status -1 and -2 open on the sign-in form; a -2 edition then checks the
    // subscription. A stored customer signs in silently on the next start.
    void signInGate_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("-1") << -1;
        QTest::newRow("-2") << -2;
    }
    void signInGate()
    {
        QFETCH(int, status);
        demo->server().setAnswer(kAuth, edition({{u"status"_s, status}}));
        QVERIFY(demo->startClient());
        QVERIFY(accepted());
        MainView* view = demo->view();
        QTRY_COMPARE(view->currentState(), MainView::privacyState);
        QVERIFY(view->privacyView);
        ReviewShot(u"e2e"_s).save(demo->app(), u"e2e-gate%1"_s.arg(-status));
        QCOMPARE(requestsTo(kSubscription), 0);

        QVERIFY(demo->signInThroughTheForm(u"demo@pelma.test"_s, kPassword));
        QTRY_VERIFY(view->currentState() != MainView::privacyState);
        if (status == -2)
            QTRY_COMPARE(requestsTo(kSubscription), 1);
        else
            QCOMPARE(requestsTo(kSubscription), 0);

        demo->endClient();
        demo->server().clearRequests();
        QVERIFY(demo->startClient());
        QVERIFY(accepted());
        QTRY_COMPARE(requestsTo(kLogin), 1);
        QCOMPARE(demo->server().lastRequestTo(kLogin).fields.value(u"password"_s), kPassword);
        QTest::qWait(300);
        QVERIFY(demo->view()->currentState() != MainView::privacyState);
    }
};

QTEST_MAIN(TestE2eSession)
#include "tst_E2eSession.moc"
