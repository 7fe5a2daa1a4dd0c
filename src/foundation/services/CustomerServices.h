#pragma once

#include "foundation/model/Customer.h"
#include "foundation/model/PackageType.h"
#include "foundation/model/PaymentProviderModel.h"
#include "foundation/model/PaymentType.h"
#include "foundation/model/Promo.h"
#include "foundation/model/ProviderService.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/SubscriptionModel.h"
#include "foundation/model/Text.h"
#include "foundation/services/RequestingService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QProperty>
#include <QUrl>
#include <functional>
#include <optional>

// The customer's account and commerce: login, sign-up, profile, password, payment types,
// subscriptions and their providers, history, promo codes and the parental rating.
// Each operation sends one request and, on the answer, fills the fields below and
// dispatches its completion event (plain) or an HttpUtilEvent carrying the answer.
class CustomerServices : public RequestingService
{
    Q_OBJECT
public:
    static CustomerServices* getInstance();
    // A private instance, for a screen that must not see other screens' answers.
    explicit CustomerServices(QObject* parent = nullptr);

    void login(const FieldMap& params = {});
    void getProfile(const FieldMap& params = {});
    void changePassword(const FieldMap& params = {});
    void signup(const FieldMap& params = {});
    void forgetPassword(const FieldMap& params = {});
    void updateProfile(const FieldMap& params = {});
    void getPaymentTypeList();
    void buyPackage(const FieldMap& params, int index);
    void getProviderServiceList();
    void logout();
    void subscription(const FieldMap& params = {});
    void subscribe(const FieldMap& params = {});
    void unsubscribe(const FieldMap& params = {});
    void getCustomerHistoryList(const FieldMap& params = {});
    void getCustomerPromoCode(const FieldMap& params = {});
    void getCustomerPromoCodeList(const FieldMap& params = {});
    void getTransactionHistoryList(const FieldMap& params = {});
    void getSummaryTransactionList(const FieldMap& params = {});
    void getMyGroupList(const FieldMap& params = {});
    void removeMyGroup(const FieldMap& params = {});
    void addMyGroup(const FieldMap& params = {});
    void getParentalList();
    void saveParental(const QString& parental_id);
    void getsSubscriptionList();
    // Posts the subscription wizard's fields to a provider's post_url. The service's own
    // host (and trusted hosts) get the full envelope; any other host gets only the
    // provider's inputs, product_id and payment_id, without authorization.
    void subscribeVorkPay(const QString& url, const FieldMap& params);
    void savePaymentMethod(const FieldMap& params = {});

    // The result code as a number: 1 and "1" are equal; absent or not a whole number is 0.
    static int resultCode(const QJsonValue& value);

    QProperty<CustomerPtr> customer;
    QProperty<Text> message{Text(QString())};
    int rcode = 0;
    Text msisdn;
    QProperty<PromoPtr> promo;
    PackageTypePtr packageType;
    // The "params" of the last subscription answer; a post sends a copy of it.
    std::optional<QJsonObject> additionalParams;
    SubscriptionModelPtr currentSubscribed;
    QProperty<RecordList<SubscriptionModel>> subscriptionProductList;
    QProperty<RecordList<PaymentProviderModel>> paymentProviderList;
    QProperty<RecordList<PaymentType>> paymentTypeList;
    QProperty<RecordList<PackageType>> packageTypeList;
    QProperty<RecordList<ProviderService>> providerServiceList;
    QProperty<QJsonArray> customerHistoryList;
    QProperty<QJsonArray> customerPromoCodeList;
    QProperty<QJsonArray> transactionHistoryList;
    QProperty<QJsonArray> summaryTransactionList;
    QProperty<QJsonArray> myGroupList;

private:
    using AnswerObject = std::function<void(const QJsonValue& answer)>;
    // Sends through the envelope and dispatches the processing event (none when empty).
    // With TraceOnly a transport failure is only traced.
    void send(const QUrl& url, const FieldMap& params, const QString& processing,
              AnswerObject onAnswer, FailureReport report = FailureReport::Dispatch);
    // The answer traced and decoded for onAnswer; nothing when onAnswer is empty.
    static AnswerHandler decoded(AnswerObject onAnswer);
    // The fields a provider off the service's hosts receives of params.
    static FieldMap providerFields(const FieldMap& params);

    void takeCustomer(const QJsonValue& answer);
    void takeCode(const QJsonValue& answer);
    void writeProfile(const FieldMap& params);
    void replyCarried(const QString& type, const QJsonValue& answer);
};
