// The commerce screens against the stand-in and a stand-in payment provider: the
// subscription wizard, the purchase dialog, the payment-type form, the cart and the promo
// codes.
#include "AccountTestSupport.h"
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "client/account/CardFields.h"
#include "client/account/ItemGrandPrizeRenderer.h"
#include "client/account/ItemReferralTabRenderer.h"
#include "client/account/ItemTopTenRenderer.h"
#include "client/account/PaymentTypeList.h"
#include "client/account/PromoDialog.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/StreamAlert.h"
#include "client/skins/Theme.h"
#include "client/views/AlertDialog.h"
#include "client/account/MyCartView.h"
#include "client/account/MyPromoView.h"
#include "client/account/PaymentDialog.h"
#include "client/account/PaymentTypeForm.h"
#include "client/views/PopUpContainer.h"
#include "client/account/PopupArmyView.h"
#include "client/account/ProfileView.h"
#include "client/views/ReminderView.h"
#include "client/account/SubscriptionDialog.h"
#include "client/account/UserInvitationView.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/timing/TimerClock.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Looks expected texts up in the same table as the screens, so the checks follow a change of
// wording. The result depends on the locale chain set at that moment. The underscore keeps the
// name apart from QObject::tr, which would be found first inside the test class.
QString tr_(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

const QString kPay = u"/pay/subscribe"_s;

// postField is itself JSON held in a string: the list of fields the wizard has to ask for. When it
// is empty there is no credential step, and the wizard posts as soon as the provider is confirmed.
PaymentProviderModelPtr provider(const QString& id, const QString& url, const QString& postField)
{
    return std::make_shared<PaymentProviderModel>(QJsonValue(QJsonObject{
        {u"payment_id"_s, id}, {u"payment_name"_s, QString(u"Pay "_s + id)},
        {u"post_url"_s, url}, {u"post_field"_s, postField}}));
}

} // namespace

// Drives the screens as a user would, mostly by choosing rows and clicking buttons, and compares
// what they show with what the two servers received. The screens work through process-wide objects
// such as CustomerServices, UserActivity, AppsServices and Settings, so state left by one test can
// reach the next. init() puts back the common part, and a test that needs more, such as an empty
// payment type list, sets it itself before making its screen.
class TestCommerce : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountEnvironment> env;
    // Apart from the service's server, so that wizardPosts can put just this port on the list of
    // hosts and compare the two treatments.
    StandinServer payServer; // the payment provider, on a port of its own
    // Parent of the dialogs and the container for pop-ups that a view opens by itself: promoCodes
    // looks for its PromoDialog among the children of this widget.
    QWidget root;

    StandinServer& server() { return env->server(); }
    QString path(const QString& p) const { return env->path(p); }
    QString payUrl() const { return payServer.baseUrl() + kPay; }

    // A wizard with the stand-in's two plans and the given providers, opened.
    std::unique_ptr<SubscriptionDialog> wizard(const RecordList<PaymentProviderModel>& providers)
    {
        // The wizard has two owners, the returned pointer and its Qt parent. Deleting it through
        // the pointer first is fine, because a QObject then leaves its parent's children. The
        // message and both lists are filled in before open().
        auto w = std::make_unique<SubscriptionDialog>(&root);
        w->message = u"Please select your plan"_s;
        // Row 0 is the plan most tests choose: sp1, Monthly, 30 days. The completion text checked
        // in wizardPosts is built from these values.
        w->subscriptionProductList = {
            std::make_shared<SubscriptionModel>(QJsonValue(O(
                "{'product_id':'sp1','product_name':'Monthly','active_days':'30'}"))),
            std::make_shared<SubscriptionModel>(QJsonValue(O(
                "{'product_id':'sp2','product_name':'Weekly','active_days':'7'}")))};
        w->paymentTypeList = providers;
        w->open(&root, false);
        return w;
    }

    static void choose(QListView* list, int row)
    {
        // The wizard takes the list's current index as the choice, so no mouse event is needed.
        list->setCurrentIndex(list->model()->index(row, 0));
    }

    // Plan 0 and the provider of the row, up to the credential step.
    static void toCredentials(SubscriptionDialog& w, int providerRow)
    {
        choose(w.productList, 0);
        w.btnSubscribe->click();
        // In a helper a failed QCOMPARE returns from the helper alone. The calling test runs on,
        // so it should check the state it needs for itself.
        QCOMPARE(w.currentState(), SubscriptionDialog::paymentProviderState);
        choose(w.paymentList, providerRow);
        // Where this ends depends on the provider: with fields the wizard stops at
        // paymentCredentialState, without fields it posts at once and is in processingState.
        w.btnSubscribe->click();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        env = std::make_unique<AccountEnvironment>();
        QVERIFY(payServer.start() != 0);
        root.resize(1280, 720);
        PopUpContainer::setRootContainer(&root);
        // The factor holds for the whole process, which is why cleanupTestCase() sets it back to
        // 1.
        TimerClock::setSpeedUp(200); // the 60 s time-out in 300 ms
    }

    void init()
    {
        env->reset();
        payServer.clearRequests();
        // Cleared before the default answer is set below, which would otherwise be wiped along
        // with the rest.
        payServer.clearAnswers();
        payServer.clearBehaviours();
        payServer.setAnswer(kPay, J("{'rcode':1,'message':'Paid'}"));
        // Takes back what the "trusted host" row of wizardPosts sets, so that a later test starts
        // with an empty list of hosts.
        Settings::instance().set(u"service/trusted_hosts"_s, QString());
        // Stands for the parameters that came with an earlier subscription answer. wizardPosts
        // checks that they are sent on and that this shared object does not change by it.
        CustomerServices::getInstance()->additionalParams = O("{'msisdn_hint':'62811'}");
        // Starts as null, so the product found here after a payment must have been put there by
        // that payment.
        CustomerServices::getInstance()->currentSubscribed = nullptr;
    }

    void cleanupTestCase()
    {
        TimerClock::setSpeedUp(1);
        TraceCapture::uninstall();
    }

    // The provider's fields as built: restriction, length, the hidden e-mail.
    void wizardFields()
    {
        // Four fields for four cases: a numeric one with its limit given as text, one with neither
        // type nor limit, an e-mail in unusual letter case, and one whose limit is the number 0.
        // Single quotes keep the literal readable and are swapped for double quotes when the
        // provider is made.
        const QString fields = u"[{'field_name':'phone','label':'Phone number','type':'number',"
                               "'required':'1','maxlength':'15'},"
                               "{'field_name':'note','label':'Note'},"
                               "{'field_name':'EMail','label':'E-mail','required':'1'},"
                               "{'field_name':'pin','label':'PIN','maxlength':0}]"_s;
        auto w = wizard({provider(u"pp1"_s, payUrl(), QString(fields).replace(u'\'', u'"'))});
        toCredentials(*w, 0);
        QCOMPARE(w->currentState(), SubscriptionDialog::paymentCredentialState);
        QCOMPARE(w->messageLabel->text(), u"Please Enter Your Credentials"_s);
        const auto f = w->fields();
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[0].first->restrict(), u"0-9"_s);
        QCOMPARE(f[0].first->textInput()->maxLength(), 15);
        QCOMPARE(f[1].first->textInput()->maxLength(), 50); // the default
        QCOMPARE(f[1].first->restrict(), QString());
        // "EMail" is still recognised as the e-mail field, so letter case in the provider's name
        // does not matter. The field is hidden because the customer's address is already known.
        QVERIFY(f[2].first->isHidden());
        QCOMPARE(f[2].first->text(), u"ana@example.id"_s); // the stored customer's
        // A QLineEdit without a limit of its own takes 32767 characters, so anything above 1000
        // rules out both a limit of 0 and the default of 50.
        QVERIFY(f[3].first->textInput()->maxLength() > 1000); // 0 sets no limit

        // Required and blank (spaces only): nothing is sent, texts stay.
        f[0].first->setText(u"   "_s);
        f[1].first->setText(u"kept"_s);
        w->btnSubscribe->click();
        // The first required field without text is named by its label. The e-mail is required too
        // but is already filled in.
        QCOMPARE(w->messageLabel->text(), u"Please enter Phone number"_s);
        QCOMPARE(w->currentState(), SubscriptionDialog::paymentCredentialState);
        QCOMPARE(f[1].first->text(), u"kept"_s);
        // Gives a request sent by mistake the time to arrive. Checked at once, the empty list
        // would prove nothing.
        QTest::qWait(50);
        QVERIFY(payServer.requests().isEmpty());

        // Back leads back step by step; Exit is the plan step's.
        w->btnExit->click();
        QCOMPARE(w->currentState(), SubscriptionDialog::paymentProviderState);
        w->btnExit->click();
        QCOMPARE(w->currentState(), SubscriptionDialog::subscribeState);
        QCOMPARE(w->btnExit->text(), u"Exit"_s);

        // Both valid JSON that is not an array and text that is not JSON give an empty list, the
        // same result as a provider that asks for nothing.
        QVERIFY(SubscriptionDialog::fieldsOf(u"{'not':'an array'}"_s).isEmpty());
        QVERIFY(SubscriptionDialog::fieldsOf(u"not json"_s).isEmpty());
    }

    void wizardNeedsChoices()
    {
        auto w = wizard({provider(u"pp1"_s, payUrl(), QString())});
        // Without a chosen plan the button leaves the wizard on its first step.
        w->btnSubscribe->click();
        QCOMPARE(w->currentState(), SubscriptionDialog::subscribeState);
        choose(w->productList, 1);
        w->btnSubscribe->click();
        w->btnSubscribe->click(); // no provider chosen
        QCOMPARE(w->currentState(), SubscriptionDialog::paymentProviderState);
        QStringList events;
        w->addEventListener(SubscriptionDialog::OnDialogLogoutButtonClicked,
                            [&](const Event& e) { events << e.type(); });
        w->btnExit->click();
        // isVisibleTo() is used because the root widget is not shown in this test: isVisible()
        // would be false for the button whatever its own state.
        QVERIFY(w->btnLogout->isVisibleTo(w.get()));
        // The wizard only reports the wish to log out. Whoever opened it has to act on the event,
        // as the customer still stored below shows.
        w->btnLogout->click();
        QCOMPARE(events, QStringList{SubscriptionDialog::OnDialogLogoutButtonClicked});
        QVERIFY(UserActivity::getInstance()->getCustomer()); // no logout is made
    }

    // A foreign provider gets the wizard's fields without authorization or common fields; a
    // listed one the whole envelope. Values never reach the trace.
    void wizardPosts_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("not trusted") << false;
        QTest::newRow("trusted host") << true;
    }

    void wizardPosts()
    {
        QFETCH(bool, trusted);
        // An entry is written as host and port together, and the payment server gets its port at
        // run time, so it is put together here.
        if (trusted)
            Settings::instance().set(u"service/trusted_hosts"_s,
                                     u"127.0.0.1:"_s + QString::number(payServer.port()));
        // Set for both rows, although the authorization header is sent only in the listed one.
        payServer.setCredentials(u"kavro"_s, env->standin.password());
        const QString fields =
            u"[{\"field_name\":\"phone\",\"label\":\"Phone\",\"type\":\"number\",\"required\":\"1\"}]"_s;
        QStringList events;
        auto w = wizard({provider(u"pp1"_s, payUrl(), fields)});
        w->addEventListener(SubscriptionDialog::OnDialogSubscriptionSucceed,
                            [&](const Event& e) { events << e.type(); });
        toCredentials(*w, 0);
        w->fields().at(0).first->setText(u"0811999888"_s);
        w->btnSubscribe->click();
        // Checked right after the click: the state changes before any answer can come in, and Exit
        // is hidden while the payment is under way.
        QCOMPARE(w->currentState(), SubscriptionDialog::processingState);
        QCOMPARE(w->messageLabel->text(), u"Please wait..."_s);
        QVERIFY(!w->btnExit->isVisibleTo(w.get()));
        // Waits for the end of processing rather than for success, so that a refusal fails below
        // with the state it reached and not merely as a time-out.
        QVERIFY(waitUntil([&] { return w->currentState() != SubscriptionDialog::processingState; }));

        const StandinRequest sent = payServer.lastRequestTo(kPay);
        QCOMPARE(sent.fields.value(u"phone"_s), u"0811999888"_s);
        QCOMPARE(sent.fields.value(u"product_id"_s), u"sp1"_s);
        QCOMPARE(sent.fields.value(u"payment_id"_s), u"pp1"_s);
        // Comparing with the row's flag covers both directions: the common fields must be there
        // for a listed host and must be absent for another.
        QCOMPARE(sent.fields.contains(u"apps_id"_s), trusted);
        QCOMPARE(!sent.header("authorization").isEmpty(), trusted);
        // Every provider learns the customer to credit and the service's params for it.
        QVERIFY(sent.fields.contains(u"msisdn_hint"_s));
        QCOMPARE(sent.fields.value(u"customer_id"_s),
                 UserActivity::getInstance()->getCustomer()->customer_id.value().toString());
        QVERIFY(!sent.fields.value(u"customer_id"_s).isEmpty());
        // The five are phone, product_id, payment_id, msisdn_hint and customer_id. A sixth would
        // mean that something meant for the service went to the provider as well.
        if (!trusted)
            QCOMPARE(sent.fields.size(), 5);

        QCOMPARE(w->currentState(), SubscriptionDialog::subscribeCompletedState);
        // The name and the days are those of the chosen plan, not something the provider answered:
        // its answer holds just rcode and message.
        QCOMPARE(w->messageLabel->text(),
                 u"You are now subscribed to Monthly\nValid for 30 days\nThank You"_s);
        QCOMPARE(events, QStringList{SubscriptionDialog::OnDialogSubscriptionSucceed});
        QCOMPARE(CustomerServices::getInstance()->currentSubscribed->product_id.toString(),
                 u"sp1"_s);
        QVERIFY(!w->btnSubscribe->isVisibleTo(w.get()));
        QCOMPARE(w->btnExit->text(), u"Close"_s);
        QVERIFY(!TraceCapture::contains(u"0811999888"_s));
        // The field's name is still traced with a placeholder for the value, so a trace shows that
        // the field was sent.
        QVERIFY(TraceCapture::contains(u"> phone:(not traced)"_s));
        // The post is a copy: the subscription answer's params are untouched.
        QCOMPARE(CustomerServices::getInstance()->additionalParams->keys(),
                 QStringList{u"msisdn_hint"_s});
        w->btnExit->click();
        QVERIFY(!w->isOpen());
    }

    void wizardRefusedAndNoFields()
    {
        payServer.setAnswer(kPay, J("{'rcode':0,'message':'Balance too low'}"));
        auto w = wizard({provider(u"pp1"_s, payUrl(), u"[{\"field_name\":\"phone\"}]"_s),
                         provider(u"pp2"_s, payUrl(), QString())});
        // The first provider has a field, so this stops at the credential step and nothing has
        // been posted yet.
        toCredentials(*w, 0);
        w->btnExit->click(); // back to the providers: the one without fields posts at once
        choose(w->paymentList, 1);
        w->btnSubscribe->click();
        QCOMPARE(w->currentState(), SubscriptionDialog::processingState);
        // A refusal leads back to the plan step, with the provider's message in place of the
        // opening text, so the customer can start again.
        QVERIFY(waitUntil([&] { return w->currentState() == SubscriptionDialog::subscribeState; }));
        QCOMPARE(w->messageLabel->text(), u"Balance too low"_s);
        const StandinRequest sent = payServer.lastRequestTo(kPay);
        // The first provider's field must not be carried over to the second one's post.
        QVERIFY(!sent.fields.contains(u"phone"_s));
        QCOMPARE(sent.fields.value(u"payment_id"_s), u"pp2"_s);
    }

    // No answer in 60 s: the wizard says so; an answer that still comes is reported.
    void wizardTimeOutAndLateAnswer()
    {
        // The delay is in real milliseconds and is not sped up. The wizard's 60 s pass in 60000 /
        // 200 = 300 ms, so the answer comes about 600 ms after the time-out.
        payServer.setBehaviour(kPay, StandinBehaviour{0, false, 900, false});
        auto w = wizard({provider(u"pp1"_s, payUrl(), QString())});
        QStringList events;
        w->addEventListener(SubscriptionDialog::OnDialogSubscriptionSucceed,
                            [&](const Event& e) { events << e.type(); });
        toCredentials(*w, 0);
        QVERIFY(waitUntil([&] { return w->currentState() == SubscriptionDialog::subscribeState; }));
        QVERIFY(w->messageLabel->text().startsWith(u"Progress Timed Out"_s));
        // A time-out does not tell whether the payment went through, and the text has to say so
        // rather than call it failed.
        QVERIFY(w->messageLabel->text().contains(u"unknown"_s));
        QVERIFY(events.isEmpty());
        // The wizard has to go on listening after the time-out: a late success still fires the
        // event and moves it from the plan step to the completed one.
        QVERIFY(waitUntil([&] { return !events.isEmpty(); }, 3000));
        QCOMPARE(w->currentState(), SubscriptionDialog::subscribeCompletedState);
    }

    // A wizard takes the answer to its own post only.
    void wizardOwnAnswerOnly()
    {
        // 150 ms is long enough for the other call to be made in between and well below the 300 ms
        // at which the wizard would time out.
        payServer.setBehaviour(kPay, StandinBehaviour{0, false, 150, false});
        auto w = wizard({provider(u"pp1"_s, payUrl(), QString())});
        toCredentials(*w, 0);
        // Another caller's subscribe answer on the shared service changes nothing here.
        CustomerServices::getInstance()->subscribe({});
        // This call goes to the service's server, not to the payment server, yet its events come
        // from the same CustomerServices object the wizard uses. A wizard that went by the event
        // type alone could take it for its own.
        QVERIFY(waitUntil([&] { return server().requestsTo(path(u"customer/subscribe"_s)).size() == 1; }));
        QCOMPARE(w->currentState(), SubscriptionDialog::processingState);
        QVERIFY(waitUntil([&] { return w->currentState() != SubscriptionDialog::processingState; }));
        QCOMPARE(w->currentState(), SubscriptionDialog::subscribeCompletedState);
    }

    void purchaseSteps()
    {
        // The list is kept in the shared service and is asked for only while it is empty, so it is
        // emptied before the dialog is made.
        CustomerServices::getInstance()->paymentTypeList = RecordList<PaymentType>();
        // One entry for each branch of the dialog: type_id 1 asks for a card, 2 for a voucher, and
        // 3 has no step of its own.
        server().setAnswer(path(u"customer/payment_type_list"_s),
                           J("{'rcode':1,'payment_type_list':["
                             "{'payment_type_id':1,'payment_name':'Credit card','type_id':1},"
                             "{'payment_type_id':2,'payment_name':'Voucher','type_id':2},"
                             "{'payment_type_id':3,'payment_name':'Bank transfer','type_id':3}]}"));
        PaymentDialog dialog(&root);
        // The dialog is on the stack and is still read after buy() has closed it, so closing must
        // not delete it.
        dialog.setDropOnClose(false);
        dialog.txtItem = u"Soundbar"_s;
        dialog.txtPrice = u"IDR 2.400.000"_s;
        dialog.open(&root, false);
        QCOMPARE(dialog.currentState, PaymentDialog::paymentState); // a customer is stored
        QVERIFY(waitUntil([&] { return dialog.paymentTypeList->model()->rowCount() == 3; }));

        // Gives the text of the open alert, or an empty string when there is none or it has been
        // closed. It is looked up by object name on each call, since the alert does not exist
        // before the first message.
        const auto alerted = [&dialog]() {
            auto* a = dialog.findChild<AlertDialog*>(u"accountAlert"_s);
            return a && a->isOpen() ? a->message() : QString();
        };
        dialog.next();
        QCOMPARE(alerted(), tr_(u"choosepaymenttype"_s));
        dialog.paymentTypeList->choose(0);
        QCOMPARE(dialog.currentState, PaymentDialog::creditCardInfoState);
        QVERIFY(dialog.card->isVisibleTo(&dialog));
        dialog.card->cardNumber->setText(u"4111111111111111"_s);
        // A card number alone is not enough: next() stays on the card step and says that data is
        // missing.
        dialog.next();
        QCOMPARE(alerted(), tr_(u"datanotcomplete"_s));
        dialog.paymentTypeList->choose(1);
        QCOMPARE(dialog.currentState, PaymentDialog::voucherInfoState);
        QVERIFY(!dialog.card->isVisibleTo(&dialog));
        dialog.paymentTypeList->choose(2); // any other type keeps the step
        QCOMPARE(dialog.currentState, PaymentDialog::voucherInfoState);
        dialog.next();
        QCOMPARE(dialog.currentState, PaymentDialog::confirmationState);
        // The step shown and the type chosen are kept apart: the voucher step stayed on screen,
        // but the confirmation names the row chosen last.
        QCOMPARE(dialog.txtPaymentType(), u"Bank transfer"_s);
        QVERIFY(dialog.btnBuy->isVisibleTo(&dialog));
        // The confirmation and its end say plainly that nothing is bought.
        QVERIFY(dialog.findChild<QLabel*>(u"summary"_s)->text().contains(tr_(u"purchasenotmade"_s)));
        // Taken before buy() and compared twice, right after the purchase and at the end of the
        // test, so neither buying nor the later dialog and form may send anything.
        const int requests = server().requests().size();
        dialog.buy();
        QVERIFY(!dialog.isOpen());
        auto* notice = dialog.findChild<AlertDialog*>(u"accountAlert"_s);
        QVERIFY(notice);
        QCOMPARE(notice->message(), tr_(u"purchasenotmade"_s));
        QTest::qWait(50);
        QCOMPARE(server().requests().size(), requests);

        // The list is fetched once a run: later dialogs and the form use it at once.
        PaymentDialog again(&root);
        // Made without any wait: with the list already in the service, the constructor fills the
        // rows and shows the normal line instead of "pleasewait".
        PaymentTypeForm form;
        QCOMPARE(form.message->text(), tr_(u"paymenttype"_s));
        QCOMPARE(server().requestsTo(path(u"customer/payment_type_list"_s)).size(), 1);
        QCOMPARE(again.paymentTypeList->model()->rowCount(), 3);
        form.paymentTypeList->choose(0);
        QCOMPARE(form.currentState(), PaymentTypeForm::creditCardInfoState);
        QVERIFY(form.save->isVisibleTo(&form));
        form.paymentTypeList->choose(1);
        QVERIFY(!form.card->isVisibleTo(&form));
        QTest::qWait(50);
        QCOMPARE(server().requests().size(), requests);
    }

    // A list request that fails ends the form's "pleasewait" with the failure; a later
    // answer (a purchase dialog's) still fills the list and its line.
    void paymentTypeListFailureEndsTheWait()
    {
        CustomerServices::getInstance()->paymentTypeList = RecordList<PaymentType>();
        const QString listPath = path(u"customer/payment_type_list"_s);
        server().setBehaviour(listPath, StandinBehaviour{503});
        PaymentTypeForm form;
        // The constructor itself sends the request, so the waiting text is there before the event
        // loop has run.
        QCOMPARE(form.message->text(), tr_(u"pleasewait"_s));
        QVERIFY(waitUntil([&] { return form.message->text() == tr_(u"httprequesterror"_s); }));
        server().clearBehaviours();
        server().setAnswer(listPath, J("{'rcode':1,'payment_type_list':"
                                       "[{'payment_type_id':4,'payment_name':'Card','type_id':1}]}"));
        // The failed request left the shared list empty, so this constructor asks again. The form
        // listens to the same service and fills from an answer it did not ask for.
        PaymentDialog dialog(&root);
        QVERIFY(waitUntil([&] { return form.paymentTypeList->model()->rowCount() == 1; }));
        QCOMPARE(form.message->text(), tr_(u"paymenttype"_s));
    }

    // Save sends the chosen type and the card once, keeps the card out of the trace and
    // reports the service's answer; incomplete details and transport failures are said.
    void paymentTypeFormSaves()
    {
        // Emptied so that the form fetches the single card type set below instead of using a list
        // kept from an earlier test.
        CustomerServices::getInstance()->paymentTypeList = RecordList<PaymentType>();
        server().setAnswer(path(u"customer/payment_type_list"_s),
                           J("{'rcode':1,'payment_type_list':"
                             "[{'payment_type_id':4,'payment_name':'Credit card','type_id':1}]}"));
        const QString savePath = path(u"customer/save_payment_method"_s);
        PaymentTypeForm form;
        QVERIFY(waitUntil([&] { return form.paymentTypeList->model()->rowCount() == 1; }));
        form.paymentTypeList->choose(0);
        const auto alerted = [&form]() {
            auto* a = form.findChild<AlertDialog*>(u"accountAlert"_s);
            return a && a->isOpen() ? a->message() : QString();
        };
        form.card->cardNumber->setText(u"4111111111111111"_s);
        form.save->click();
        QCOMPARE(alerted(), tr_(u"datanotcomplete"_s));
        // Incomplete details are stopped in the form, so the server must not have seen the save
        // path at all.
        QVERIFY(server().requestsTo(savePath).isEmpty());

        form.card->month->setText(u"12"_s);
        form.card->year->setText(u"2030"_s);
        form.card->securityCode->setText(u"987"_s);
        form.card->firstName->setText(u"Ana"_s);
        server().setAnswer(savePath, J("{'rcode':1,'message':'Payment method saved'}"));
        // Emptied so that the later check for the card number looks at the lines of this save
        // alone.
        TraceCapture::lines().clear();
        form.save->click();
        form.save->click(); // a second tap while saving sends nothing more
        QCOMPARE(form.message->text(), tr_(u"pleasewait"_s));
        // The alert carries the server's own message. That it replaced "datanotcomplete" also
        // shows that the answer has been handled.
        QVERIFY(waitUntil([&] { return alerted() == u"Payment method saved"_s; }));
        QCOMPARE(form.message->text(), tr_(u"paymenttype"_s));
        QCOMPARE(server().requestsTo(savePath).size(), 1);
        const StandinRequest sent = server().lastRequestTo(savePath);
        // The entry has two numbers: payment_type_id 4 identifies it and is what gets sent, while
        // type_id 1 only decided that card fields are shown.
        QCOMPARE(sent.fields.value(u"payment_type_id"_s), u"4"_s);
        QCOMPARE(sent.fields.value(u"card_number"_s), u"4111111111111111"_s);
        QCOMPARE(sent.fields.value(u"security_code"_s), u"987"_s);
        QVERIFY(!TraceCapture::contains(u"4111111111111111"_s));

        // A refusal without a message, then a transport failure.
        server().setAnswer(savePath, J("{'rcode':0}"));
        form.save->click();
        // With no message in the answer the form falls back to its own translated text, so the
        // alert is not left blank.
        QVERIFY(waitUntil([&] { return alerted() == tr_(u"failed"_s); }));
        server().setBehaviour(savePath, StandinBehaviour{503});
        form.save->click();
        QVERIFY(waitUntil([&] { return alerted() == tr_(u"httprequesterror"_s); }));
        // The button has to come back after a failure, or the customer could not try again without
        // leaving the form.
        QVERIFY(form.save->isEnabled());
    }

    // Nobody signed in: the purchase goes through the real sign-in.
    void purchaseSignIn()
    {
        // Storing null is how the tests sign out. It is done before open(), because a stored
        // customer would make the dialog skip the sign-in.
        UserActivity::getInstance()->saveCustomer(nullptr);
        PaymentDialog dialog(&root);
        dialog.setDropOnClose(false);
        dialog.currentState = PaymentDialog::infoState;
        dialog.txtItem = u"Premium channel"_s;
        dialog.open(&root, false);
        QCOMPARE(dialog.currentState, PaymentDialog::infoState);
        dialog.agree();
        QCOMPARE(dialog.currentState, PaymentDialog::loginState);
        // next() must not lead past the sign-in while nobody is signed in.
        dialog.next();
        QCOMPARE(dialog.currentState, PaymentDialog::loginState);
        server().setAnswer(path(u"customer/login"_s), J("{'rcode':0,'message':'Wrong password'}"));
        dialog.signIn->email->setText(u"demo@pelma.test"_s);
        dialog.signIn->password->setText(u"anything"_s);
        dialog.signIn->login();
        QVERIFY(waitUntil([&] { return dialog.signIn->reminder->text() == u"Wrong password"_s; }));
        QCOMPARE(dialog.currentState, PaymentDialog::loginState);
        server().clearAnswers();
        dialog.signIn->password->setText(u"right"_s);
        dialog.signIn->login();
        // A successful sign-in moves the dialog on by itself, without another next().
        QVERIFY(waitUntil([&] { return dialog.currentState == PaymentDialog::paymentState; }));
        dialog.cancel();
        QVERIFY(!dialog.isOpen());
    }

    void cartRows()
    {
        MyCartView cart;
        QCOMPARE(cart.productList().size(), 2);
        QCOMPARE(cart.list->model()->rowCount(), 2);
        // The roles are counted from Qt::UserRole. Their order is part of what the view's delegate
        // relies on, so a change there has to be made here too.
        QCOMPARE(cart.list->model()->index(0, 0).data(Qt::UserRole + 1).toString(),
                 u"Wireless headphones"_s);
        QTemporaryDir dir;
        const QString bad = dir.filePath(u"bad.txt"_s);
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"not\":\"an array\"}");
        // Closed before loading, because QFile buffers its writes and the text might not be on
        // disk yet.
        f.close();
        cart.loadDefaultFromFile(bad);
        // A file that cannot be opened and one that holds no array both leave the products already
        // loaded in place, instead of an empty cart.
        cart.loadDefaultFromFile(dir.filePath(u"missing.txt"_s));
        QCOMPARE(cart.productList().size(), 2);
    }

    void promoCodes()
    {
        const QString list = path(u"customer/get_customer_promo_code_list"_s);
        MyPromoView view;
        view.init();
        QVERIFY(waitUntil([&] { return view.promoCodeList->model()->rowCount() == 2; }));
        QCOMPARE(server().lastRequestTo(list).fields.value(u"customer_id"_s), u"4711"_s);
        // Reads the tag of a row: empty for a code that can be used, "EXPIRED" for one that has
        // run out.
        const auto tag = [&view](int row) {
            return view.promoCodeList->model()->index(row, 0).data(Qt::UserRole + 3).toString();
        };
        QCOMPARE(tag(0), QString());
        QCOMPARE(tag(1), u"EXPIRED"_s);
        view.openRow(1);
        // The view opens the dialog in the root container and does not hand it back, so it is
        // searched for there.
        const QList<PromoDialog*> dialogs = root.findChildren<PromoDialog*>();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first()->promoCode(), u"PELMA1"_s);
        // Deleted by hand, because the root widget outlives the test and would keep the dialog
        // open over later ones.
        delete dialogs.first();
        // Each visit asks again; an answer without a list empties it.
        server().setAnswer(list, J("{'rcode':0}"));
        view.init();
        QVERIFY(waitUntil([&] { return view.promoCodeList->model()->rowCount() == 0; }));
        QCOMPARE(server().requestsTo(list).size(), 2);
        // An answer without a list counts as "no codes" and is not reported to the customer as an
        // error.
        QCOMPARE(view.reminder->text(), QString());
    }

    void referralPopup()
    {
        Settings& s = Settings::instance();
        for (int i = 1; i <= 4; ++i)
            s.set(u"referral/signing_text_%1"_s.arg(i), u"sign-%1"_s.arg(i));
        // A shared record, not a copy: what is written here is what the pop-up reads, and the
        // accepted code is found in it afterwards.
        AppsPtr apps = AppsServices::getInstance()->apps;
        apps->referral_number = Text(QString());
        const QString save = path(u"army/save_reference_code"_s);
        // The pop-up reports through the controller's stream alert.
        MainController::setExitHandler([] {});
        MainView* view = MainView::getInstance();
        view->resize(1280, 720);
        // A guard, because a failed check returns early. It is declared before the pop-ups, so
        // they are destroyed first: they are on the stack with the view as parent, and deleting
        // the view before them would delete them twice.
        const auto dropView = qScopeGuard([this] {
            delete MainView::existing();
            MainController::setExitHandler({});
            PopUpContainer::setRootContainer(&root);
        });
        PopupArmyView popup(view);
        popup.open(view, true);
        QVERIFY(popup.acceptsCode());
        // Called directly, so the check for an empty code must be in the method and not just in
        // the state of the button.
        popup.submitReferenceCode(); // empty: nothing
        QTest::qWait(30);
        QVERIFY(server().requestsTo(save).isEmpty());

        // Refused, then accepted; the code goes and is signed with its spaces.
        server().setAnswer(save, J("{'rcode':0,'message':'Unknown code'}"));
        popup.txtInputCode->setText(u" AB12 "_s);
        popup.btnSubmitCode->click();
        // The alert is null until the first message, hence the test of the pointer before its text
        // is read.
        QVERIFY(waitUntil([&] { return popup.streamAlert() && popup.streamAlert()->message() == u"Unknown code"_s; }));
        QVERIFY(popup.txtInputCode->isEnabled());
        // The pop-up borrows the controller's alert instead of making one, which is why none is
        // found among its own children below.
        QCOMPARE(popup.streamAlert(), view->controller()->alertStream());
        QVERIFY(popup.streamAlert()->isOpen());
        QVERIFY(popup.findChildren<StreamAlert*>().isEmpty());
        const StandinRequest sent = server().lastRequestTo(save);
        QCOMPARE(sent.fields.value(u"referral_number"_s), u" AB12 "_s);
        QCOMPARE(sent.fields.value(u"user_id"_s), u"4711"_s);
        const QString mobile = UserActivity::getInstance()->getMobileId();
        // Put together here rather than with requestSignature(), so that the order of the parts
        // and the hash are checked on their own. For this code the text starts with sign-1 and
        // ends with "sign-3 AB12 sign-4", the spaces being those typed.
        const QByteArray signedText = (u"sign-1"_s + apps->apps_id.toString() + u"sign-2"_s +
                                       mobile + u"sign-3"_s + u" AB12 "_s + u"sign-4"_s)
                                          .toUtf8();
        QCOMPARE(sent.fields.value(u"encryption_key"_s),
                 QString::fromLatin1(
                     QCryptographicHash::hash(signedText, QCryptographicHash::Md5).toHex()));

        server().setAnswer(save, J("{'rcode':1,'message':'Code saved'}"));
        popup.btnSubmitCode->click();
        QVERIFY(waitUntil([&] { return !popup.acceptsCode(); }));
        // Stored exactly as typed, in the shared record, which is how the next pop-up knows that a
        // code was given.
        QCOMPARE(apps->referral_number.value().toString(), u" AB12 "_s);
        QVERIFY(!popup.txtInputCode->isEnabled() && !popup.btnSubmitCode->isEnabled());
        QCOMPARE(popup.streamAlert()->message(), u"Code saved"_s);
        // Success does not close the pop-up: the customer reads the message and leaves with Skip
        // or Join.
        QVERIFY(popup.isOpen());
        if (const ReviewShot shot(u"commerce"_s); shot.enabled() && shot.prepare())
            shot.save(view, u"referral_popup_saved"_s);
        popup.btnSkip->click();
        QVERIFY(!popup.isOpen());

        // A number already given is shown and locks entry.
        PopupArmyView again(view);
        // No request is needed for this: the constructor reads the number stored by the first
        // pop-up.
        QVERIFY(!again.acceptsCode());
        QCOMPARE(again.txtInputCode->text(), u" AB12 "_s);
        again.open(view, true);
        again.btnJoin->click();
        QVERIFY(!again.isOpen());

        // A transport failure leaves entry open.
        apps->referral_number = Text(QString());
        // The request fails through the second member here, not through a status such as the 503
        // used in other tests.
        server().setBehaviour(save, StandinBehaviour{0, true, 0, false});
        PopupArmyView third(view);
        third.txtInputCode->setText(u"CD34"_s);
        third.submitReferenceCode();
        QVERIFY(waitUntil([&] { return third.streamAlert() && third.streamAlert()->message() == tr_(u"httprequesterror"_s); }));
        // After a failure nothing is stored, so the customer can send the same code again.
        QVERIFY(third.acceptsCode());
    }

    // The referral rows' pictures and states.
    void referralRows()
    {
        // A width is added only where the address has none: the second entry keeps its own 85
        // although 200 is asked for. An empty address stays empty, so no request is made up from a
        // width alone.
        const struct
        {
            const char* thumbnail;
            int width;
            const char* address;
        } pictures[] = {
            {"http://h/t?id=1", 200, "http://h/t?id=1&w=200"},
            {"http://h/t?id=1&w=85", 200, "http://h/t?id=1&w=85"},
            {"http://h/t.png", 100, "http://h/t.png&w=100"}, // no query part: appended all the same
            {"", 200, ""},
        };
        for (const auto& p : pictures)
            QCOMPARE(
                ItemGrandPrizeRenderer::pictureAddress(QString::fromLatin1(p.thumbnail), p.width),
                QString::fromLatin1(p.address));

        QStandardItemModel entries;
        // What counts is whether the key "selected" is there, not its value: false and null both
        // mark the viewer's own entry, and only the entry without the key is "default".
        for (const char* e :
             {"{'name':'A','selected':false}", "{'name':'B'}", "{'name':'C','selected':null}"}) {
            auto* item = new QStandardItem;
            item->setData(O(e), ItemTopTenRenderer::EntryRole);
            entries.appendRow(item);
        }
        QCOMPARE(ItemTopTenRenderer::stateOf(entries.index(0, 0)), u"current_user"_s);
        QCOMPARE(ItemTopTenRenderer::stateOf(entries.index(1, 0)), u"default"_s);
        QCOMPARE(ItemTopTenRenderer::stateOf(entries.index(2, 0)), u"current_user"_s);

        // Compared in rounded tenths, because QColor does not keep an alpha of 0.3 or 0.6 exactly.
        // Hovering uses the theme's accent colour as it is.
        QCOMPARE(qRound(ItemReferralTabRenderer::fill(QStyle::State_None).alphaF() * 10), 3);
        QCOMPARE(qRound(ItemReferralTabRenderer::fill(QStyle::State_Selected).alphaF() * 10), 6);
        QCOMPARE(ItemReferralTabRenderer::fill(QStyle::State_MouseOver), Theme::accent());
    }

    void referralPage()
    {
        Settings& s = Settings::instance();
        for (int i = 1; i <= 4; ++i)
            s.set(u"referral/signing_text_%1"_s.arg(i), u"sign-%1"_s.arg(i));
        AppsPtr apps = AppsServices::getInstance()->apps;
        // The number field can hold this word instead of a number. The page then shows it and
        // locks the entry, as it does for a code already given.
        apps->referral_number = Text(u"expired"_s);
        UserInvitationView page;
        // The reminder shows text while the page loads, so its becoming empty is the sign that the
        // data checked below has arrived.
        QVERIFY(waitUntil([&] { return page.reminder->text().isEmpty(); }));
        // The code window has passed: entry is locked.
        QCOMPARE(page.txtRefCode->text(), u"expired"_s);
        page.btSubmitRefCode->click();
        QTest::qWait(30);
        QVERIFY(server().requestsTo(path(u"army/save_reference_code"_s)).isEmpty());
        // Twelve rules; the file's last line feed gives an empty last row.
        QCOMPARE(page.termRows().size(), 13);
        // The empty row is laid out like the others: 13 rows with two labels each, the number and
        // the text, make the 26 labels counted below.
        QCOMPARE(page.termRows().last(), QString());
        QVERIFY(page.containerBankName->isVisibleTo(&page));
        QCOMPARE(page.bankName(), u"BCA"_s);
        // The terms are numbered rows; the prizes are painted rows under their heading,
        // the chosen prize taller for its description.
        QCOMPARE(page.containerTerms->findChildren<QLabel*>().size(), 2 * 13);
        QCOMPARE(page.grandPrizeTitle(), u"Grand prizes"_s);
        QCOMPARE(page.listGrandprize->model()->rowCount(), 1);
        // Measured before the row is chosen, since choosing it changes the size hint.
        const int closedHeight = page.listGrandprize->sizeHintForRow(0);
        page.listGrandprize->setCurrentIndex(page.listGrandprize->model()->index(0, 0));
        QVERIFY(page.listGrandprize->sizeHintForRow(0) >= closedHeight);
        // The list has to grow with its chosen row, as it is kept at the height of its content and
        // the page around it does the scrolling.
        QCOMPARE(page.listGrandprize->height(), page.listGrandprize->sizeHintForRow(0) + 2);

        // Registration: the agreement first, then the first bank; the stored password stays.
        const QString reg = path(u"army/register_referer_user"_s);
        page.txtRealName->setText(u"Ana Sari"_s);
        page.txtBankNumber->setText(u"99887766"_s);
        // Clicked with name and account number filled in, so the missing agreement is the one
        // reason left to refuse.
        page.btSubmitRegitrasi->click();
        QCOMPARE(page.reminder->text(),
                 u"Anda harus menyetujui 'terms and conditions' terlebih dahulu"_s);
        page.checkAgreeTerm->setChecked(true);
        page.btSubmitRegitrasi->click();
        QVERIFY(waitUntil([&] { return page.reminder->text() == u"Registered"_s; }));
        const StandinRequest sent = server().lastRequestTo(reg);
        // No bank was picked, so the code sent is that of the bank preselected on loading.
        QCOMPARE(sent.fields.value(u"bank_code"_s), u"014"_s);
        QCOMPARE(sent.fields.value(u"bank_account_number"_s), u"99887766"_s);
        QVERIFY(!TraceCapture::contains(u"99887766"_s));
        QVERIFY(!TraceCapture::contains(u"3171000000000001"_s));
        const CustomerPtr stored = UserActivity::getInstance()->getCustomer();
        // The answer is merged into the stored customer. Storing it as it came would lose what it
        // leaves out, such as the mobile number checked next.
        QCOMPARE(stored->password.value().toString(), u"pw-4711"_s);
        QCOMPARE(stored->mobile_no.value().toString(), u"0811"_s); // not in the answer: kept
        QCOMPARE(stored->display_name.value().toString(), u"Demo Viewer"_s);
        // This record makes the customer a member: the page takes the number it shows from it, and
        // the button now offers an update instead of a registration.
        QVERIFY(stored->referer_user.value());
        QCOMPARE(stored->referer_user.value()->reference_number.value().toString(), u"ARMY1001"_s);
        QCOMPARE(page.txtYourReffCode->text(), u"ARMY1001"_s);
        QCOMPARE(page.btSubmitRegitrasi->text(), tr_(u"update"_s));

        // The achievement tab asks for the member's figures.
        page.selectTab(1);
        // The figures are fetched when the tab is chosen, so the test waits for one of them to be
        // filled in before reading the others.
        QVERIFY(waitUntil([&] { return page.txtRemainingPoint->text() == u"12 poin"_s; }));
        QCOMPARE(server().lastRequestTo(path(u"army/reference_history"_s))
                     .fields.value(u"reference_number"_s),
                 u"ARMY1001"_s);
        QCOMPARE(page.txtTotalDownload->text(), u"150000"_s);
        QCOMPARE(page.listStatistic->model()->rowCount(), 1);
        // Each figure and the top ten have a caption, in every language.
        for (const QString& key : {u"referralpoints"_s, u"referralreward"_s,
                                   u"referraltransferred"_s, u"referraloutstanding"_s,
                                   u"referraltopten"_s}) {
            // The captions carry their translation key as object name, so one string finds both
            // the label and the text it should show.
            const auto* caption = page.findChild<QLabel*>(key);
            QVERIFY2(caption && caption->text() == tr_(key) && caption->isVisibleTo(&page),
                     qPrintable(key));
            // Reads the table directly for each locale, so a key missing in one language is named
            // in the failure message.
            for (const QString& locale : {u"en_US"_s, u"ja_JP"_s, u"es_ES"_s}) {
                LanguageManager::instance().setLocaleChain({locale});
                QVERIFY2(!tr_(key).isEmpty(), qPrintable(locale + u' ' + key));
            }
            // Set back inside the loop: the next key's label is in English and would not match a
            // text looked up under es_ES.
            LanguageManager::instance().setLocaleChain({u"en_US"_s});
        }

        // Signed out: registering asks for a login; a code can still be saved.
        UserActivity::getInstance()->saveCustomer(nullptr);
        apps->referral_number = Text(QString());
        // Makes the page read the changed customer and number again. It also leaves the
        // achievement tab for the first one.
        page.setData();
        QCOMPARE(page.currentTab(), 0);
        page.btSubmitRegitrasi->click();
        QCOMPARE(page.reminder->text(), tr_(u"pleaselogin"_s));
        page.txtRefCode->setText(u"XY9"_s);
        page.btSubmitRefCode->click();
        // The code arriving in the shared record is the sign of success. Signed out, the request
        // still goes, with an empty user_id.
        QVERIFY(waitUntil([&] { return apps->referral_number.value().toString() == u"XY9"_s; }));
        QCOMPARE(server().lastRequestTo(path(u"army/save_reference_code"_s)).fields.value(u"user_id"_s),
                 QString());
    }

    void review()
    {
        // Saves pictures of the screens in their main states and checks little beyond reaching
        // them. Without an output folder in the environment variable there is nothing to do, so
        // the test is skipped.
        const ReviewShot shot(u"commerce"_s);
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        ReviewBackdrop backdrop;
        backdrop.resize(1280, 720);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        // Pop-ups must open inside the widget that is photographed. The container is set back at
        // the end, because the backdrop is gone once this method returns.
        PopUpContainer::setRootContainer(&backdrop);
        {
            // Holds the answer back for 5 s, so that the wizard is still processing when its
            // picture is taken.
            payServer.setBehaviour(kPay, StandinBehaviour{0, false, 5000, false});
            auto w = std::make_unique<SubscriptionDialog>(&backdrop);
            w->message = u"Please select your plan"_s;
            w->subscriptionProductList = {
                std::make_shared<SubscriptionModel>(QJsonValue(O(
                    "{'product_id':'sp1','product_name':'Monthly','active_days':'30','product_price':'30000'}"))),
                std::make_shared<SubscriptionModel>(QJsonValue(O(
                    "{'product_id':'sp2','product_name':'Weekly','active_days':'7','product_price':'9000'}")))};
            w->paymentTypeList = {provider(u"pp1"_s, payUrl(),
                                           u"[{\"field_name\":\"phone\",\"label\":\"Phone number\",\"type\":\"number\"},{\"field_name\":\"email\"}]"_s)};
            w->open(&backdrop, false);
            choose(w->productList, 0);
            shot.save(&backdrop, u"wizard_subscribe"_s);
            // The steps are called directly instead of through the button. The order is the same:
            // plan, provider, credentials, then the post.
            w->subscribe();
            choose(w->paymentList, 0);
            shot.save(&backdrop, u"wizard_paymentprovider"_s);
            w->onPaymentProviderClicked();
            w->fields().at(0).first->setText(u"0811"_s);
            shot.save(&backdrop, u"wizard_paymentcredential"_s);
            w->onPaymentCredentialClicked();
            shot.save(&backdrop, u"wizard_processing"_s);
            // At normal speed the 60 s time-out cannot cut in while the next wizard is
            // photographed. The fast clock is put back after that block.
            TimerClock::setSpeedUp(1);
            payServer.clearBehaviours();
        }
        {
            auto w = std::make_unique<SubscriptionDialog>(&backdrop);
            w->subscriptionProductList = {std::make_shared<SubscriptionModel>(QJsonValue(
                O("{'product_id':'sp1','product_name':'Monthly','active_days':'30'}")))};
            w->paymentTypeList = {provider(u"pp1"_s, payUrl(), QString())};
            w->open(&backdrop, false);
            // This provider asks for no fields, so the wizard posts right here and the next line
            // waits for the paid state.
            toCredentials(*w, 0);
            QVERIFY(waitUntil([&] { return w->currentState() == SubscriptionDialog::subscribeCompletedState; }));
            shot.save(&backdrop, u"wizard_subscribecompleted"_s);
        }
        TimerClock::setSpeedUp(200);
        {
            PaymentDialog dialog(&backdrop);
            dialog.txtItem = u"Soundbar"_s;
            dialog.txtPrice = u"Disc 10% IDR 2.400.000"_s;
            dialog.open(&backdrop, false);
            dialog.paymentTypeList->choose(0);
            dialog.card->cardNumber->setText(u"4111111111111111"_s);
            shot.save(&backdrop, u"purchase_card"_s);
            dialog.paymentTypeList->choose(1);
            dialog.next();
            shot.save(&backdrop, u"purchase_confirmation"_s);
            // The dialog is still open and lives on the stack, so it must not try to delete itself
            // when it goes out of scope.
            dialog.setDropOnClose(false);
        }
        // Puts a view at the right edge, 760 + 520 = 1280. setParent() hides a widget, so show()
        // has to come after it. The views are declared after the backdrop and so are destroyed
        // before it, which keeps it from deleting them as its children.
        const auto place = [&backdrop](QWidget* w) {
            w->setParent(&backdrop);
            w->setGeometry(760, 0, 520, 720);
            w->show();
        };
        MyCartView cart;
        place(&cart);
        shot.save(&backdrop, u"cart"_s);
        // The views share one rectangle, so each is hidden before the next is placed.
        cart.hide();
        MyPromoView promo;
        place(&promo);
        promo.init();
        QVERIFY(waitUntil([&] { return promo.promoCodeList->model()->rowCount() == 2; }));
        shot.save(&backdrop, u"promo_list"_s);
        promo.hide();
        PaymentTypeForm form;
        place(&form);
        form.paymentTypeList->choose(0);
        shot.save(&backdrop, u"payment_type_form"_s);
        form.hide();
        {
            UserInvitationView page;
            place(&page);
            QVERIFY(waitUntil([&] { return page.reminder->text().isEmpty(); }));
            shot.save(&backdrop, u"referral_page"_s);
            // Further down: the numbered terms, then the prizes, the first one chosen.
            page.listGrandprize->setCurrentIndex(page.listGrandprize->model()->index(0, 0));
            // Lets the layout take in the taller row first. Otherwise the scroll bar's maximum
            // would still be that of the closed list and the picture would stop short.
            QCoreApplication::processEvents();
            // Climbs from the list to the nearest enclosing scroll area. The list itself does not
            // match, as a list view is not a QScrollArea.
            for (QWidget* w = page.listGrandprize; w; w = w->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(w)) {
                    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                    break;
                }
            shot.save(&backdrop, u"referral_page_prizes"_s);
            // The achievement tab of a member, the viewer's own entry highlighted.
            auto member =
                std::make_shared<RefererUser>(QJsonValue(O("{'reference_number':'ARMY1001'}")));
            const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
            QVERIFY(customer);
            // Makes the customer a member without going through registration. It is stored before
            // setData(), which reads it.
            customer->referer_user = member;
            UserActivity::getInstance()->saveCustomer(customer);
            // The second of the three entries carries "selected", so the picture shows one
            // highlighted row between two plain ones.
            server().setAnswer(
                path(u"army/reference_history"_s),
                J("{'rcode':1,'message':'','total_reward':150000,'total_transfer':100000,"
                  "'total_outstanding':50000,'remaining_point':{'remaining_point':12},"
                  "'top_ten':[{'name':'Rina','total':42},{'name':'Ana','total':17,"
                  "'selected':true},{'name':'Budi','total':9}]}"));
            page.setData();
            page.selectTab(1);
            // Three rows can come only from the answer set above, so the picture is not taken with
            // older figures.
            QVERIFY(waitUntil([&] { return page.listStatistic->model()->rowCount() == 3; }));
            shot.save(&backdrop, u"referral_achievement"_s);
            page.hide();
        }
        {
            PopupArmyView popup(&backdrop);
            popup.open(&backdrop, true);
            popup.txtInputCode->setText(u"AB12"_s);
            shot.save(&backdrop, u"referral_popup"_s);
        }
        PopUpContainer::setRootContainer(&root);
    }
};

QTEST_MAIN(TestCommerce)
#include "tst_Commerce.moc"
