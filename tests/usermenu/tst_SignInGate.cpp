// The sign-in gate against the stand-in: editions of status 1, -1 and -2, the silent
// re-login, the sign-in panel, the subscription check and the plan dialog, and logout.
#include "FakeWebPage.h"
#include "StandinFixture.h"
#include "UserMenuTestSupport.h"
#include "client/views/AlertDialog.h"
#include "client/account/CustomerMenuView.h"
#include "client/views/PrivacyView.h"
#include "client/account/ProfileView.h"
#include "client/account/SubscriptionDialog.h"
#include "foundation/services/CustomerServices.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString kLogin = QStringLiteral("/api108/v2/customer/login");
const QString kSubscription = QStringLiteral("/api108/customer/subscription");
const QString kPlans = QStringLiteral("/api108/customer/subscription_product");
} // namespace

class TestSignInGate : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* root = nullptr;
    MainController* controller() const { return root->controller(); }
    // Counts since the last reset(), with failed requests included.
    int sent(const QString& path) const { return standin->server().requestsTo(path).size(); }
    // Checks for an alert before asking it anything, so it can be polled by QTRY_VERIFY before the
    // first alert exists.
    bool alertShows(const QString& text) const
    {
        return controller()->alert() && controller()->alert()->isOpen() &&
               controller()->alert()->message() == text;
    }
    // Status 1 lets the viewer in with no sign-in, -1 asks for a signed-in customer, and -2 checks
    // the subscription as well. The payment page is written only when given, so other tests run
    // with the key absent from the record.
    void edition(int status, const QString& paymentPage = QString())
    {
        QJsonObject o{{QStringLiteral("status"), status}};
        if (!paymentPage.isEmpty())
            o.insert(QStringLiteral("payment_page"), paymentPage);
        setEdition({}, o);
    }

private Q_SLOTS:
    void initTestCase()
    {
        standin = std::make_unique<StandinFixture>();
        FakeWebPage::install();
    }
    void init()
    {
        freshStart();
        standin->reset();
        // The customer is held by a singleton. One left from an earlier test would at once satisfy
        // the wait for a customer after a silent re-login.
        CustomerServices::getInstance()->customer = CustomerPtr();
        // Opened after the reset, so that the root's own requests are counted in this test.
        root = openRoot();
    }
    void cleanup()
    {
        closeRoot();
        QTest::qWait(20);
    }
    void cleanupTestCase() { FakeWebPage::install(false); }

    void statusOneSkipsTheGate()
    {
        edition(1);
        controller()->appsLoginFirst();
        // There is no event to wait for when nothing should happen, so a fixed pause gives an
        // unwanted request time to show up.
        QTest::qWait(50);
        QCOMPARE(root->currentState(), MainView::defaultState);
        // Nothing sent but the root container's own menu request.
        for (const StandinRequest& r : standin->server().requests())
            QVERIFY2(r.path.endsWith(QLatin1String("menu/navigation_list")), qPrintable(r.path));
    }

    // A refusal by the server is final for the stored customer: it is removed, and the sign-in
    // panel opens on its login form. The gate stops there, so no subscription request may follow.
    void storedCustomerRefused()
    {
        edition(-1);
        signIn();
        // The answer arrives as a normal reply with rcode 0, which makes it a refusal and not a
        // transport failure. It must be set before the gate starts, since the re-login is sent
        // from there.
        standin->server().setAnswer(kLogin, R"({"rcode":0,"message":"Wrong password"})");
        controller()->appsLoginFirst();
        QTRY_COMPARE(root->currentState(), MainView::privacyState);
        QVERIFY(!UserActivity::getInstance()->getCustomer());
        QCOMPARE(root->privacyView->currentState(), PrivacyView::profileState);
        QCOMPARE(root->privacyView->profileView->currentState(), ProfileView::loginState);
        // The silent re-login has to send the credentials that signIn() stored, without asking the
        // viewer.
        const StandinRequest r = standin->server().lastRequestTo(kLogin);
        QCOMPARE(r.fields.value(QStringLiteral("email")), QStringLiteral("ana@example.test"));
        QCOMPARE(r.fields.value(QStringLiteral("password")), QStringLiteral("pw-1"));
        QCOMPARE(sent(kSubscription), 0);
        QVERIFY(root->privacyView->isVisible());
        QVERIFY(usermenuShot(root, QStringLiteral("signin_panel")));
    }

    void storedCustomerAcceptedWithoutSubscription()
    {
        edition(-1);
        signIn();
        controller()->appsLoginFirst();
        QTRY_COMPARE(sent(kLogin), 1);
        QTRY_VERIFY(CustomerServices::getInstance()->customer.value());
        QTest::qWait(50);
        QCOMPARE(root->currentState(), MainView::defaultState);
        QCOMPARE(sent(kSubscription), 0);
        QVERIFY(UserActivity::getInstance()->getCustomer());
    }

    void subscriptionCheck_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("subscribed") << QByteArray(R"({"rcode":1})") << false;
        QTest::newRow("no plan") << QByteArray(R"({"rcode":0,"message":"none"})") << true;
    }
    void subscriptionCheck()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, dialog);
        edition(-2, standin->baseUrl() + QStringLiteral("/share/page.html?pay=1"));
        signIn();
        standin->server().setAnswer(kSubscription, answer);
        controller()->appsLoginFirst();
        QTRY_COMPARE(sent(kSubscription), 1);
        // The payment page opens at once, titled "Payment".
        QVERIFY(controller()->webView);
        QCOMPARE(root->browserTitle->text(), QStringLiteral("Payment"));
        if (!dialog) {
            // With rcode 1 the check ends here: no plans are requested and no dialog is made. The
            // pause gives either one time to appear.
            QTest::qWait(100);
            QCOMPARE(sent(kPlans), 0);
            QVERIFY(!controller()->subscriptionDialog);
            return;
        }
        // The dialog comes only after a second request, the one for the plans, so it is waited for
        // and not read straight after the subscription check.
        QTRY_VERIFY(controller()->subscriptionDialog);
        auto* plans = static_cast<SubscriptionDialog*>(controller()->subscriptionDialog.data());
        QCOMPARE(plans->message, QStringLiteral("Please select your plan"));
        QCOMPARE(plans->subscriptionProductList.size(), 2);
        QVERIFY(plans->isOpen());
        // Its logout signs the customer out, then closes it.
        plans->dispatchEvent(Event(SubscriptionDialog::OnDialogLogoutButtonClicked));
        QVERIFY(!UserActivity::getInstance()->getCustomer());
        QVERIFY(!plans->isOpen());
    }

    void failuresAreNotSuccess()
    {
        edition(-2);
        signIn();
        // A 503 says nothing about the subscription. It must lead to the error alert, whereas a
        // proper reply with rcode 0 leads to the plan dialog.
        standin->server().setBehaviour(kSubscription, StandinBehaviour{503});
        controller()->appsLoginFirst();
        QTRY_VERIFY(alertShows(key("httprequesterror")));
        QVERIFY(!controller()->subscriptionDialog);
        // Trying again asks again.
        standin->server().clearBehaviours();
        // Put in place before the alert's button is clicked, because that click sends the request
        // again.
        standin->server().setAnswer(kSubscription, R"({"rcode":0})");
        controller()->alert()->btnYes()->click();
        QTRY_VERIFY(controller()->subscriptionDialog);
        // Two in all: the one that failed with 503 and the repeated one.
        QCOMPARE(sent(kSubscription), 2);

        // A silent re-login that fails in transport keeps the customer and says so.
        closeRoot();
        root = openRoot();
        edition(-1);
        // The next wait looks for an alert with the same text, so one still open from the first
        // half would satisfy it at once.
        controller()->closeAlert();
        standin->reset();
        standin->server().setBehaviour(kLogin, StandinBehaviour{0, true});
        controller()->appsLoginFirst();
        QTRY_VERIFY(alertShows(key("httprequesterror")));
        // This is the difference from a refusal: without an answer from the server the stored
        // customer stays, and the viewer is not sent to the sign-in panel.
        QVERIFY(UserActivity::getInstance()->getCustomer());
        QCOMPARE(root->currentState(), MainView::defaultState);
    }

    void signInThroughThePanelCompletesTheGate()
    {
        edition(-2);
        controller()->appsLoginFirst();
        // If each call registered its own listener, the single LoginSuccess below would start two
        // subscription checks; the count of 1 after the pause rules that out.
        controller()->appsLoginFirst(); // no second registration
        QCOMPARE(root->currentState(), MainView::privacyState);
        // Dismissed, then signed in later through the same panel.
        QTest::mouseClick(root->privacyView->closeImage, Qt::LeftButton);
        QCOMPARE(root->currentState(), MainView::defaultState);
        // Stands in for filling the form: the customer is stored first, then the event that the
        // form would send is dispatched, so the subscription check finds a customer.
        signIn();
        root->privacyView->profileView->dispatchEvent(Event(ProfileView::LoginSuccess));
        QCOMPARE(root->currentState(), MainView::defaultState);
        QTRY_COMPARE(sent(kSubscription), 1);
        QTest::qWait(100);
        QCOMPARE(sent(kSubscription), 1);
        // A later sign-in through the panel is not the gate's any more.
        root->privacyView->profileView->dispatchEvent(Event(ProfileView::LoginSuccess));
        // The count stays at 1 because the gate listens for one sign-in only and is finished after
        // it.
        QTest::qWait(50);
        QCOMPARE(sent(kSubscription), 1);
    }

    void logoutRunsTheGateAgain()
    {
        edition(-1);
        signIn();
        // Set by hand so that the check after logout() shows it being cleared, not merely never
        // set.
        controller()->isPlaying = true;
        root->customerMenuView->profileView->logout();
        QVERIFY(!controller()->isPlaying);
        QCOMPARE(root->currentState(), MainView::privacyState);
        QCOMPARE(root->privacyView->currentState(), PrivacyView::profileState);

        // Steps through the panel's other states: the content state shows the header row, and the
        // default state hides the sign-in form that logout brought up.
        root->privacyView->setState(PrivacyView::contentPrivacyState);
        QVERIFY(root->privacyView->headerRow->isVisible());
        QVERIFY(usermenuShot(root, QStringLiteral("signin_panel_content")));
        root->privacyView->setState(PrivacyView::defaultState);
        QVERIFY(!root->privacyView->profileView->isVisible());
    }
};

QTEST_MAIN(TestSignInGate)
#include "tst_SignInGate.moc"
