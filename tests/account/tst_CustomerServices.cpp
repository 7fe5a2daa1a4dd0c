#include "AccountTestSupport.h"
#include "foundation/services/CustomerServices.h"

#include <QTest>
#include <functional>

namespace {

const QStringList kEvents{"HTTPError",
                          "HTTPProcessing",
                          "HTTPLoginProcessing",
                          "HTTPLoginCompleted",
                          "HTTPProfileProcessing",
                          "HTTPProfileCompleted",
                          "HTTPChangePasswordProcessing",
                          "HTTPChangePasswordCompleted",
                          "HTTPSignupProcessing",
                          "HTTPSignupCompleted",
                          "HTTPForgetPasswordProcessing",
                          "HTTPForgetPasswordCompleted",
                          "HTTPUpdateProcessing",
                          "HTTPUpdateCompleted",
                          "HTTPPaymentTypeListCompleted",
                          "HTTPCompleted",
                          "HTTPSubscriptionProcessing",
                          "HTTPSubscriptionCompleted",
                          "HTTPSubscribeProcessing",
                          "HTTPSubscribeCompleted",
                          "HTTPUnsubscribeProcessing",
                          "HTTPUnsubscribeCompleted",
                          "HTTPCustomerHistoryCompleted",
                          "HTTPCustomerPromoCodeCompleted",
                          "HTTPCustomerPromoHistoryCompleted",
                          "HTTPTransactionHistoryCompleted",
                          "HTTPSummaryTransactionCompleted",
                          "HTTPMyGroupListCompleted",
                          "HTTPParentalListProcessing",
                          "HTTPParentalListCompleted",
                          "HTTPSaveParentalProcessing",
                          "HTTPSaveParentalCompleted",
                          "HTTPSubscribeListCompleted"};

using Call = std::function<void(CustomerServices&)>;
using Check = std::function<void(CustomerServices&, const EventLog&)>;

// One operation: how it is called, where it goes, what it sends beside the common fields,
// its events, and what its fixture answer leaves behind.
struct Op
{
    const char* name;
    Call call;
    QString path; // under the stand-in, with the root
    QVariantMap sent;
    QString processing;
    QString completion;
    bool reportsFailure;
    Check check;
};

const QString kApi = QStringLiteral("/api108/v2/");
const QString kSub = QStringLiteral("/api108/");

QList<Op> operations()
{
    const QVariantMap cid{{"customer_id", "4711"}};
    return {
        {"login",
         [](CustomerServices& s) {
             s.login({{"email", "ana@example.id"}, {"password", "pw"}, {"army_login", 0}});
         },
         kApi + "customer/login",
         {{"email", "ana@example.id"}, {"password", "pw"}, {"army_login", "0"}},
         "HTTPLoginProcessing",
         "HTTPLoginCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QVERIFY(s.customer.value());
             QCOMPARE(s.customer.value()->customer_id.value().toString(), QStringLiteral("1001"));
             QCOMPARE(s.customer.value()->display_name.value().toString(),
                      QStringLiteral("Demo Viewer"));
             QVERIFY(!s.customer.value()->referer_user.value());
             // A successful login leaves the message as it was.
             QCOMPARE(s.message.value().toString(), QString());
         }},
        {"getProfile",
         [](CustomerServices& s) {
             s.getProfile({{"customer_id", "1"}});
         },
         kApi + "customer/profile", cid, "HTTPProfileProcessing", "HTTPProfileCompleted", true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.customer.value()->email.value().toString(),
                      QStringLiteral("demo@pelma.test"));
         }},
        {"changePassword",
         [](CustomerServices& s) {
             s.changePassword({{"password", "old"}, {"new_password", "new"}});
         },
         kApi + "customer/change_password",
         {{"password", "old"}, {"new_password", "new"}},
         "HTTPChangePasswordProcessing",
         "HTTPChangePasswordCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.rcode, 1);
             QCOMPARE(s.message.value().toString(), QStringLiteral("Password changed"));
         }},
        {"signup",
         [](CustomerServices& s) {
             s.signup({{"name", "New"},
                       {"email", "new@pelma.test"},
                       {"password", "pw"},
                       {"gender", "M"}});
             QCOMPARE(s.message.value().toString(), QStringLiteral("Please wait..."));
         },
         kApi + "customer/signup",
         {{"name", "New"}, {"gender", "M"}},
         "HTTPSignupProcessing",
         "HTTPSignupCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.customer.value()->customer_id.value().toString(), QStringLiteral("1002"));
             QCOMPARE(s.message.value().toString(), QStringLiteral("Registration success"));
         }},
        {"forgetPassword",
         [](CustomerServices& s) {
             s.forgetPassword({{"email", "a@b.c"}});
         },
         kApi + "customer/forget_password",
         {{"email", "a@b.c"}},
         "HTTPForgetPasswordProcessing",
         "HTTPForgetPasswordCompleted",
         true,
         [](CustomerServices& s, const EventLog&) { QCOMPARE(s.rcode, 1); }},
        {"updateProfile",
         [](CustomerServices& s) {
             s.updateProfile({{"email", "ana@example.id"},
                              {"name", "Ana Baru"},
                              {"mobile_no", "0899"},
                              {"gender", "F"},
                              {"birthdate", "02-03-1991"}});
         },
         kApi + "customer/update_profile",
         {{"name", "Ana Baru"}, {"birthdate", "02-03-1991"}},
         "HTTPUpdateProcessing",
         "HTTPUpdateCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.message.value().toString(), QStringLiteral("Profile updated"));
             QCOMPARE(s.rcode, 0); // an update keeps no result code
             const CustomerPtr stored = UserActivity::getInstance()->getCustomer();
             QCOMPARE(stored->display_name.value().toString(), QStringLiteral("Ana Baru"));
             QCOMPARE(stored->mobile_no.value().toString(), QStringLiteral("0899"));
             QCOMPARE(stored->bod.value().toString(), QStringLiteral("02-03-1991"));
             QCOMPARE(stored->password.value().toString(), QStringLiteral("pw-4711"));
         }},
        {"getPaymentTypeList",
         [](CustomerServices& s) { s.getPaymentTypeList(); },
         kApi + "customer/payment_type_list",
         {},
         "HTTPProcessing",
         "HTTPPaymentTypeListCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.paymentTypeList.value().size(), 2);
             QCOMPARE(s.paymentTypeList.value().at(1)->type_id.value(), 2);
         }},
        {"buyPackage",
         [](CustomerServices& s) {
             s.packageTypeList = RecordList<PackageType>{std::make_shared<PackageType>(),
                                                         std::make_shared<PackageType>()};
             s.buyPackage({{"package_id", "p1"}}, 1);
         },
         kApi + "package/submit_package",
         {{"package_id", "p1"}},
         "HTTPProcessing",
         "HTTPCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.packageType->package_nm.value().toString(), QStringLiteral("Family"));
             QCOMPARE(s.packageTypeList.value().at(1), s.packageType);
             QCOMPARE(s.message.value().toString(), QStringLiteral("Berhasil membeli package"));
         }},
        {"subscription",
         [](CustomerServices& s) { s.subscription({}); },
         kSub + "customer/subscription",
         {},
         "HTTPSubscriptionProcessing",
         "HTTPSubscriptionCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.rcode, 1);
             QCOMPARE(s.msisdn.toString(), QStringLiteral("62811000111"));
             QCOMPARE(s.currentSubscribed->product_id.toString(), QStringLiteral("sp1"));
             QVERIFY(s.additionalParams);
             QCOMPARE(s.additionalParams->value("customer_products").toArray().size(), 1);
         }},
        {"subscribe",
         [](CustomerServices& s) {
             s.subscribe({{"product_id", "sp1"}});
         },
         kApi + "customer/subscribe",
         {{"product_id", "sp1"}},
         "HTTPSubscribeProcessing",
         "HTTPSubscribeCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.message.value().toString(), QStringLiteral("Subscribed"));
         }},
        {"unsubscribe",
         [](CustomerServices& s) {
             s.unsubscribe({{"product_id", "sp1"}});
         },
         kApi + "customer/unsubscribe",
         {{"product_id", "sp1"}},
         "HTTPUnsubscribeProcessing",
         "HTTPUnsubscribeCompleted",
         true,
         [](CustomerServices& s, const EventLog&) { QCOMPARE(s.rcode, 1); }},
        {"getCustomerHistoryList",
         [](CustomerServices& s) {
             s.getCustomerHistoryList({{"customer_id", "99"}});
         },
         kApi + "customer/customer_history", cid, "HTTPProcessing", "HTTPCustomerHistoryCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.customerHistoryList.value().at(0)[u"content_title"].toString(),
                      QStringLiteral("Morning news"));
         }},
        {"getCustomerPromoCode",
         [](CustomerServices& s) {
             s.getCustomerPromoCode({{"customer_id", "99"}});
         },
         kApi + "customer/get_customer_promo_code", cid, "HTTPProcessing",
         "HTTPCustomerPromoCodeCompleted", true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.promo.value()->promo_code.value().toString(), QStringLiteral("PELMA7"));
         }},
        {"getCustomerPromoCodeList", [](CustomerServices& s) { s.getCustomerPromoCodeList({}); },
         kApi + "customer/get_customer_promo_code_list", cid, "HTTPProcessing",
         "HTTPCustomerPromoHistoryCompleted", true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.customerPromoCodeList.value().size(), 2);
         }},
        {"getTransactionHistoryList",
         [](CustomerServices& s) {
             s.getTransactionHistoryList({{"page", "2"}});
         },
         kApi + "customer/transaction_history",
         {{"page", "2"}},
         "HTTPProcessing",
         "HTTPTransactionHistoryCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.transactionHistoryList.value().size(), 1);
         }},
        {"getSummaryTransactionList",
         [](CustomerServices& s) { s.getSummaryTransactionList({}); },
         kApi + "customer/summary_transaction",
         {},
         "HTTPProcessing",
         "HTTPSummaryTransactionCompleted",
         true,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.summaryTransactionList.value().size(), 1);
         }},
        {"getMyGroupList",
         [](CustomerServices& s) { s.getMyGroupList({}); },
         kApi + "customer/mygroup_list",
         {},
         "HTTPProcessing",
         "HTTPMyGroupListCompleted",
         true,
         [](CustomerServices& s, const EventLog&) { QCOMPARE(s.myGroupList.value().size(), 1); }},
        {"removeMyGroup",
         [](CustomerServices& s) {
             s.removeMyGroup({{"group_id", "g1"}});
         },
         kApi + "customer/remove_mygroups",
         {{"group_id", "g1"}},
         QString(),
         QString(),
         true,
         nullptr},
        {"addMyGroup",
         [](CustomerServices& s) {
             s.addMyGroup({{"group_id", "g2"}});
         },
         kApi + "customer/add_mygroups",
         {{"group_id", "g2"}},
         QString(),
         QString(),
         true,
         nullptr},
        {"getParentalList",
         [](CustomerServices& s) { s.getParentalList(); },
         kApi + "parental/parental_list",
         {},
         "HTTPParentalListProcessing",
         "HTTPParentalListCompleted",
         true,
         [](CustomerServices&, const EventLog& log) {
             QCOMPARE(log.last()[u"parental_id"].toString(), QStringLiteral("2"));
             QCOMPARE(log.last()[u"parental_list"].toArray().size(), 3);
         }},
        {"saveParental",
         [](CustomerServices& s) { s.saveParental("3"); },
         kApi + "parental/parental_save",
         {{"parental_id", "3"}},
         "HTTPSaveParentalProcessing",
         "HTTPSaveParentalCompleted",
         true,
         [](CustomerServices&, const EventLog& log) {
             QCOMPARE(log.last()[u"parental_list"].toString(), QStringLiteral("13+"));
         }},
        {"getsSubscriptionList",
         [](CustomerServices& s) { s.getsSubscriptionList(); },
         kSub + "customer/subscription_product",
         {},
         QString(),
         "HTTPSubscribeListCompleted",
         false,
         [](CustomerServices& s, const EventLog&) {
             QCOMPARE(s.subscriptionProductList.value().size(), 2);
             QCOMPARE(s.paymentProviderList.value().at(0)->post_url.toString(),
                      QStringLiteral("https://pay.example.invalid/subscribe"));
         }},
        {"savePaymentMethod",
         [](CustomerServices& s) {
             s.savePaymentMethod({{"payment_type_id", "1"}});
         },
         kApi + "customer/save_payment_method",
         {{"payment_type_id", "1"}},
         "HTTPProcessing",
         "HTTPCompleted",
         true,
         nullptr},
    };
}

} // namespace

class TestCustomerServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountEnvironment> m_env;

    // Waits for the operation's outcome: its completion, else its request's end.
    bool settle(const Op& op, const EventLog& log)
    {
        if (!op.completion.isEmpty())
            return waitUntil([&] { return log.types.contains(op.completion); });
        return waitUntil([&] { return m_env->server().requestsTo(op.path).size() == 1; });
    }

    void addOpRows() { addOperationRows(operations()); }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        m_env = std::make_unique<AccountEnvironment>();
    }
    void cleanupTestCase()
    {
        m_env.reset();
        TraceCapture::uninstall();
    }
    void init() { m_env->reset(); }

    void requestsEventsAndFields_data() { addOpRows(); }
    void requestsEventsAndFields()
    {
        QFETCH(int, row);
        const Op op = operations().at(row);
        CustomerServices svc;
        EventLog log;
        log.watch(svc, kEvents, this);
        op.call(svc);
        QVERIFY(settle(op, log));

        const QList<StandinRequest> reqs = m_env->server().requestsTo(op.path);
        QCOMPARE(reqs.size(), 1);
        const StandinRequest& req = reqs.first();
        QCOMPARE(req.method, QStringLiteral("POST"));
        QCOMPARE(req.header("authorization"), m_env->authorization());
        // Common fields go with every request and win over the caller's.
        QCOMPARE(req.fields.value("apps_id"), QStringLiteral("com.quorvane.kavro.pelma"));
        QCOMPARE(req.fields.value("customer_id"), QStringLiteral("4711"));
        QVERIFY(req.fields.contains("lang") && req.fields.contains("device_id"));
        for (auto it = op.sent.cbegin(); it != op.sent.cend(); ++it)
            QCOMPARE(req.fields.value(it.key()), it.value().toString());

        QStringList expected;
        if (!op.processing.isEmpty())
            expected << op.processing;
        if (!op.completion.isEmpty())
            expected << op.completion;
        QCOMPARE(log.types, expected);
        if (op.check)
            op.check(svc, log);
    }

    void transportFailure_data() { addOpRows(); }
    void transportFailure()
    {
        QFETCH(int, row);
        const Op op = operations().at(row);
        m_env->server().setBehaviour(op.path, {500, false, 0, false});
        CustomerServices svc;
        const auto signedIn = std::make_shared<Customer>();
        svc.customer = signedIn;
        svc.message = Text(QStringLiteral("before"));
        EventLog log;
        log.watch(svc, kEvents, this);
        op.call(svc);
        QVERIFY(waitUntil(
            [] { return TraceCapture::contains(QStringLiteral("Http Request had an error: 500")); }));
        QStringList expected;
        if (!op.processing.isEmpty())
            expected << op.processing;
        if (op.reportsFailure)
            expected << QStringLiteral("HTTPError");
        QCOMPARE(log.types, expected);
        QCOMPARE(svc.customer.value(), signedIn);
        if (op.name != QLatin1String("signup"))
            QCOMPARE(svc.message.value().toString(), QStringLiteral("before"));
    }

    // A sign-in needs rcode 1 (number or text) and a customer id; anything else is a
    // refusal that leaves no customer and a message to show.
    void loginAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("customerId");
        QTest::addColumn<QString>("message");
        const QString kept = QStringLiteral("previous");
        QTest::newRow("refused") << J("{'rcode':0,'message':'Wrong password'}") << QString()
                                 << "Wrong password";
        QTest::newRow("refused as text")
            << J("{'rcode':'0','message':'Wrong password'}") << QString() << "Wrong password";
        QTest::newRow("no rcode") << J("{'customer_id':'5','email':'x@y.z'}") << QString() << "";
        QTest::newRow("rcode 2") << J("{'rcode':2,'customer_id':'5','message':'Blocked'}")
                                 << QString() << "Blocked";
        QTest::newRow("no customer id") << J("{'rcode':1,'message':'ok'}") << QString() << "ok";
        QTest::newRow("empty customer id") << J("{'rcode':1,'customer_id':''}") << QString() << "";
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << QString() << "";
        QTest::newRow("array") << J("[{'rcode':1,'customer_id':'5'}]") << QString() << "";
        QTest::newRow("success as text") << J("{'rcode':'1','customer_id':'5'}") << "5" << kept;
        QTest::newRow("success as number id") << J("{'rcode':1,'customer_id':5}") << "5" << kept;
    }
    void loginAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, customerId);
        QFETCH(QString, message);
        m_env->server().setAnswer(kApi + "customer/login", answer);
        CustomerServices svc;
        svc.customer = std::make_shared<Customer>();
        svc.message = Text(QStringLiteral("previous"));
        EventLog log;
        log.watch(svc, kEvents, this);
        svc.login({{"email", "x@y.z"}, {"password", "pw"}});
        QVERIFY(waitUntil([&] { return log.types.contains("HTTPLoginCompleted"); }));
        QCOMPARE(log.types, (QStringList{"HTTPLoginProcessing", "HTTPLoginCompleted"}));
        if (customerId.isEmpty()) {
            QVERIFY(!svc.customer.value());
            // Without a server message the generic failure text shows, never nothing.
            QVERIFY(!svc.message.value().isEmpty());
            if (!message.isEmpty())
                QCOMPARE(svc.message.value().toString(), message);
        } else {
            QCOMPARE(svc.customer.value()->customer_id.value().toString(), customerId);
            QCOMPARE(svc.message.value().toString(), message);
        }
    }

    // Refusals of the operations that keep a code and a message, and what each leaves.
    void refusals_data()
    {
        QTest::addColumn<int>("row");
        for (const char* name :
             {"getProfile", "signup", "changePassword", "forgetPassword", "updateProfile",
              "subscription", "subscribe", "unsubscribe", "buyPackage"})
            QTest::newRow(name) << [&] {
                const QList<Op> ops = operations();
                for (int i = 0; i < ops.size(); ++i)
                    if (qstrcmp(ops.at(i).name, name) == 0)
                        return i;
                return -1;
            }();
    }
    void refusals()
    {
        QFETCH(int, row);
        const Op op = operations().at(row);
        m_env->server().setAnswer(op.path, J("{'rcode':0,'message':'Refused here'}"));
        CustomerServices svc;
        svc.customer = std::make_shared<Customer>();
        svc.rcode = 7;
        auto plan = std::make_shared<SubscriptionModel>();
        svc.currentSubscribed = plan;
        svc.additionalParams = QJsonObject{{"kept", 1}};
        EventLog log;
        log.watch(svc, kEvents, this);
        op.call(svc);
        QVERIFY(settle(op, log));
        QCOMPARE(log.types.last(), op.completion);
        QCOMPARE(svc.message.value().toString(), QStringLiteral("Refused here"));
        if (op.name == QLatin1String("getProfile") || op.name == QLatin1String("signup"))
            QVERIFY(!svc.customer.value());
        if (op.name == QLatin1String("buyPackage") || op.name == QLatin1String("getProfile") ||
            op.name == QLatin1String("signup") || op.name == QLatin1String("updateProfile"))
            QCOMPARE(svc.rcode, 7); // these keep no result code
        else
            QCOMPARE(svc.rcode, 0);
        // A refused update leaves the stored customer as it was.
        QCOMPARE(UserActivity::getInstance()->getCustomer()->display_name.value().toString(),
                 QStringLiteral("Ana"));
        if (op.name == QLatin1String("subscription")) {
            QCOMPARE(svc.currentSubscribed, plan);
            QVERIFY(!svc.additionalParams); // no params in the answer
        }
        if (op.name == QLatin1String("buyPackage"))
            QVERIFY(!svc.packageType);
    }

    // Answers that are not JSON become rcode 0 with the decoder's message; lists empty.
    void undecodableAnswers()
    {
        CustomerServices svc;
        svc.customerHistoryList = QJsonArray{1, 2};
        svc.rcode = 1;
        EventLog log;
        log.watch(svc, kEvents, this);
        m_env->server().setBehaviour(kApi + "customer/customer_history", {0, false, 0, true});
        m_env->server().setBehaviour(kApi + "customer/change_password", {0, false, 0, true});
        m_env->server().setBehaviour(kApi + "customer/get_customer_promo_code",
                                     {0, false, 0, true});
        svc.getCustomerHistoryList({});
        svc.changePassword({});
        svc.getCustomerPromoCode({});
        QVERIFY(waitUntil([&] {
            return log.types.contains("HTTPCustomerHistoryCompleted") &&
                   log.types.contains("HTTPChangePasswordCompleted") &&
                   log.types.contains("HTTPCustomerPromoCodeCompleted");
        }));
        QVERIFY(svc.customerHistoryList.value().isEmpty());
        QCOMPARE(svc.rcode, 0);
        QVERIFY(!svc.message.value().isEmpty());
        QVERIFY(svc.promo.value());
        QVERIFY(svc.promo.value()->promo_code.value().isAbsent());
    }

    // Answers that lack a key, or say "1" where "OK" is success.
    void partialAnswers()
    {
        CustomerServices svc;
        svc.paymentProviderList =
            RecordList<PaymentProviderModel>{std::make_shared<PaymentProviderModel>()};
        auto kept = std::make_shared<PackageType>();
        svc.packageTypeList = RecordList<PackageType>{kept};
        svc.rcode = 1;
        EventLog log;
        log.watch(svc, kEvents, this);
        m_env->server().setAnswer(kSub + "customer/subscription_product",
                                  J("{'rcode':1,'products':[{'product_id':'a'}]}"));
        m_env->server().setAnswer(
            kApi + "package/submit_package",
            J("{'rcode':1,'message':'Gagal','package_type':{'package_nm':'X'}}"));
        m_env->server().setAnswer(kApi + "customer/change_password", J("{}"));
        svc.getsSubscriptionList();
        svc.buyPackage({}, 0);
        QVERIFY(waitUntil([&] {
            return log.types.contains("HTTPSubscribeListCompleted") &&
                   log.types.contains("HTTPCompleted");
        }));
        QCOMPARE(svc.subscriptionProductList.value().size(), 1);
        QVERIFY(svc.paymentProviderList.value().isEmpty());
        QCOMPARE(svc.message.value().toString(), QStringLiteral("Gagal"));
        QCOMPARE(svc.packageTypeList.value().at(0), kept);
        QVERIFY(!svc.packageType);
        svc.changePassword({});
        QVERIFY(waitUntil([&] { return log.types.contains("HTTPChangePasswordCompleted"); }));
        QCOMPARE(svc.rcode, 0);
        QVERIFY(svc.message.value().isAbsent());
    }

    // Fetched once per run: a filled list sends nothing again, an empty answer asks again.
    void paymentTypesFetchedOnce()
    {
        const QString path = kApi + "customer/payment_type_list";
        CustomerServices svc;
        EventLog log;
        log.watch(svc, kEvents, this);
        m_env->server().setAnswerSequence(
            path, {J("{'rcode':1,'payment_type_list':[]}"),
                   J("{'rcode':1,'payment_type_list':[{'payment_type_id':3}]}")});
        svc.getPaymentTypeList();
        QVERIFY(waitUntil([&] { return log.types.count("HTTPPaymentTypeListCompleted") == 1; }));
        QVERIFY(svc.paymentTypeList.value().isEmpty());
        svc.getPaymentTypeList();
        QVERIFY(waitUntil([&] { return log.types.count("HTTPPaymentTypeListCompleted") == 2; }));
        QCOMPARE(svc.paymentTypeList.value().at(0)->type_id.value(), 1);
        log.types.clear();
        svc.getPaymentTypeList();
        QVERIFY(log.types.isEmpty());
        QCOMPARE(m_env->server().requestsTo(path).size(), 2);
    }

    // The application id goes percent-encoded into the query; no events either way.
    void providerServiceList()
    {
        const QString path = kApi + "provider/provider_list";
        AppsPtr apps = AppsServices::getInstance()->apps;
        const Text appsId = apps->apps_id;
        apps->apps_id = QStringLiteral("com.q&x=1 é#");
        m_env->server().setAnswer(
            path,
            J("{'rcode':1,'provider_list':[{'provider_id':7,'other':'x','provider_name':'P'}]}"));
        CustomerServices svc;
        EventLog log;
        log.watch(svc, kEvents, this);
        svc.getProviderServiceList();
        QVERIFY(waitUntil([&] { return !svc.providerServiceList.value().isEmpty(); }));
        apps->apps_id = appsId;
        const StandinRequest req = m_env->server().lastRequestTo(path);
        QCOMPARE(req.query.queryItemValue("apps_id", QUrl::FullyDecoded),
                 QStringLiteral("com.q&x=1 é#"));
        QCOMPARE(req.query.queryItems().size(), 1);
        QCOMPARE(svc.providerServiceList.value().at(0)->provider_id.toString(),
                 QStringLiteral("7"));
        QCOMPARE(svc.providerServiceList.value().at(0)->provider_name.toString(),
                 QStringLiteral("P"));
        QVERIFY(log.types.isEmpty());
        svc.getProviderServiceList();
        QCOMPARE(m_env->server().requestsTo(path).size(), 1);
    }

    void logoutClearsTheCustomer()
    {
        CustomerServices svc;
        svc.customer = std::make_shared<Customer>();
        svc.logout();
        QVERIFY(!svc.customer.value());
        QCOMPARE(m_env->server().requests().size(), 0);
    }
};

// The provider post: the service's own host and trusted hosts get the envelope; any other
// host the wizard's fields without the common ones and without authorization.
class TestProviderPost : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountEnvironment> m_env;
    std::unique_ptr<StandinServer> m_foreign;

    const QString kProviderPath = QStringLiteral("/pay/subscribe");

    // The wizard's map: additionalParams, the provider's input, plan, provider, customer.
    static FieldMap wizardFields(const CustomerServices& svc)
    {
        FieldMap f = svc.additionalParams ? svc.additionalParams->toVariantMap() : FieldMap();
        f.insert("phone", "0811 22&33");
        f.insert("product_id", "sp1");
        f.insert("payment_id", "pp9");
        f.insert("customer_id", "4711");
        return f;
    }

    void provide(CustomerServices& svc, const QString& postUrl)
    {
        auto p = std::make_shared<PaymentProviderModel>(QJsonValue(
            QJsonObject{{"payment_id", "pp9"},
                        {"post_url", postUrl},
                        {"post_field", "[{\"field_name\":\"phone\",\"required\":\"1\"}]"}}));
        svc.paymentProviderList = RecordList<PaymentProviderModel>{p};
        svc.additionalParams = O("{'customer_products':'x','secret_hint':'server only'}");
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        m_env = std::make_unique<AccountEnvironment>();
        m_foreign = std::make_unique<StandinServer>();
        m_foreign->setProtectedPrefixes({});
        QVERIFY(m_foreign->start(0));
    }
    void cleanupTestCase()
    {
        m_foreign.reset();
        m_env.reset();
        TraceCapture::uninstall();
    }
    void init()
    {
        m_env->reset();
        m_foreign->clearRequests();
        m_foreign->clearBehaviours();
        m_foreign->setAnswer(kProviderPath, J("{'rcode':1,'message':'Paid'}"));
        Settings::instance().remove("service/trusted_hosts");
    }

    void hosts_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("trusted");
        QTest::addColumn<bool>("envelope");
        const QString foreign = QStringLiteral("127.0.0.1:%1").arg(m_foreign->port());
        QTest::newRow("own host") << true << QString() << true;
        QTest::newRow("foreign host") << false << QString() << false;
        QTest::newRow("foreign, other host trusted")
            << false << "127.0.0.1:1, pay.example.invalid" << false;
        QTest::newRow("foreign, trusted host and port")
            << false << QString("pay.example.invalid " + foreign) << true;
        QTest::newRow("foreign, trusted origin") << false << QString("http://" + foreign) << true;
        QTest::newRow("foreign, trusted origin of other scheme")
            << false << QString("https://" + foreign) << false;
    }
    void hosts()
    {
        QFETCH(bool, own);
        QFETCH(QString, trusted);
        QFETCH(bool, envelope);
        if (!trusted.isEmpty())
            Settings::instance().set("service/trusted_hosts", trusted);
        StandinServer& target = own ? m_env->server() : *m_foreign;
        if (own)
            target.setAnswer(kProviderPath, J("{'rcode':1,'message':'Paid'}"));
        const QString url = target.baseUrl() + kProviderPath + "?ref=1";

        CustomerServices svc;
        provide(svc, url);
        const QJsonObject paramsBefore = *svc.additionalParams;
        EventLog log;
        log.watch(svc, kEvents, this);
        svc.subscribeVorkPay(url, wizardFields(svc));
        QVERIFY(waitUntil([&] { return log.types.contains("HTTPSubscribeCompleted"); }));
        QCOMPARE(log.types, (QStringList{"HTTPSubscribeProcessing", "HTTPSubscribeCompleted"}));
        QCOMPARE(svc.rcode, 1);
        QCOMPARE(svc.message.value().toString(), QStringLiteral("Paid"));
        QCOMPARE(*svc.additionalParams, paramsBefore);

        const StandinRequest req = target.lastRequestTo(kProviderPath);
        QCOMPARE(req.method, QStringLiteral("POST"));
        QCOMPARE(req.query.queryItemValue("ref"), QStringLiteral("1"));
        QCOMPARE(req.fields.value("phone"), QStringLiteral("0811 22&33"));
        QCOMPARE(req.fields.value("product_id"), QStringLiteral("sp1"));
        QCOMPARE(req.fields.value("payment_id"), QStringLiteral("pp9"));
        if (envelope) {
            QCOMPARE(req.header("authorization"), m_env->authorization());
            QCOMPARE(req.fields.value("customer_id"), QStringLiteral("4711"));
            QCOMPARE(req.fields.value("apps_id"), QStringLiteral("com.quorvane.kavro.pelma"));
            QCOMPARE(req.fields.value("secret_hint"), QStringLiteral("server only"));
        } else {
            // The provider's own: its inputs, the service's params for it, plan, provider and
            // the customer it credits; neither the credentials nor the common fields.
            QVERIFY(req.header("authorization").isEmpty());
            QCOMPARE(QStringList(req.fields.keys()),
                     (QStringList{"customer_id", "customer_products", "payment_id", "phone",
                                  "product_id", "secret_hint"}));
            QCOMPARE(req.fields.value("customer_id"), QStringLiteral("4711"));
            QCOMPARE(req.fields.value("secret_hint"), QStringLiteral("server only"));
        }
    }

    // An address that is no http(s) address is refused without a request, as a failure.
    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("no host") << QStringLiteral("http:///pay");
        QTest::newRow("ftp with credentials")
            << QStringLiteral("ftp://payer:s3cret@pay.example.invalid/x?token=t0ken");
    }
    void refusedAddresses()
    {
        QFETCH(QString, url);
        CustomerServices svc;
        svc.rcode = 5;
        EventLog log;
        log.watch(svc, kEvents, this);
        svc.subscribeVorkPay(url, {{"product_id", "sp1"}});
        QVERIFY(waitUntil([&] { return log.types.contains("HTTPSubscribeCompleted"); }));
        QCOMPARE(log.types, QStringList{"HTTPSubscribeCompleted"});
        QCOMPARE(svc.rcode, 0);
        QVERIFY(!svc.message.value().isEmpty());
        QCOMPARE(m_env->server().requests().size() + m_foreign->requests().size(), 0);
        // The refusal's trace line leaves out credentials and query of the address.
        QVERIFY(TraceCapture::contains(QStringLiteral("Refused payment address")));
        QVERIFY(!TraceCapture::contains(QStringLiteral("s3cret")));
        QVERIFY(!TraceCapture::contains(QStringLiteral("t0ken")));
    }

    // A provider that does not answer reports nothing: the wizard ends its own wait.
    void foreignFailureReportsNothing()
    {
        m_foreign->setBehaviour(kProviderPath, {502, false, 0, false});
        CustomerServices svc;
        const QString url = m_foreign->baseUrl() + kProviderPath;
        provide(svc, url);
        EventLog log;
        log.watch(svc, kEvents, this);
        svc.subscribeVorkPay(url, wizardFields(svc));
        QVERIFY(waitUntil(
            [] { return TraceCapture::contains(QStringLiteral("Http Request had an error: 502")); }));
        QCOMPARE(log.types, QStringList{"HTTPSubscribeProcessing"});
    }

    // The post's trace names the provider's fields and shows none of their values.
    void foreignTraceMasksSecrets()
    {
        CustomerServices svc;
        const QString url = m_foreign->baseUrl() + kProviderPath;
        auto p = std::make_shared<PaymentProviderModel>(
            QJsonValue(QJsonObject{{"payment_id", "pp9"},
                                   {"post_url", url},
                                   {"post_field", "[{\"field_name\":\"card_password\"}]"}}));
        svc.paymentProviderList = RecordList<PaymentProviderModel>{p};
        EventLog log;
        log.watch(svc, kEvents, this);
        svc.subscribeVorkPay(url, {{"card_password", "s3cret-pin"}, {"payment_id", "pp9"}});
        QVERIFY(waitUntil([&] { return log.types.contains("HTTPSubscribeCompleted"); }));
        QCOMPARE(m_foreign->lastRequestTo(kProviderPath).fields.value("card_password"),
                 QStringLiteral("s3cret-pin"));
        QVERIFY(TraceCapture::contains(QStringLiteral("> card_password:(not traced)")));
        QVERIFY(!TraceCapture::contains(QStringLiteral("s3cret-pin")));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestCustomerServices t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestProviderPost t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_CustomerServices.moc"
