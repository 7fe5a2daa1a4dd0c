/*
 * Sends the customer, payment and subscription requests and keeps their results for the screens.
 * Most calls go through send, which posts, wraps the reply handler with decoded and announces a
 * processing event; the handler then stores what it needs and dispatches the completion event
 * last, so listeners can read the new state. The parental and payment-method calls store nothing
 * and carry the answer inside the event instead. rcode and message are shared by many operations,
 * so a listener should read them while handling its own event, before another answer overwrites
 * them.
 */
#include "foundation/services/CustomerServices.h"

#include "foundation/user/UserActivity.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/PaymentFieldsModel.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"
#include "foundation/util/Trace.h"

#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QUrl api(QLatin1String path)
{
    return QUrl(Config::BASE_PATH + path);
}

// Uses a different root from api, one that Config::setStartRoots fills in; before that step the
// address would be a bare relative path.
QUrl sub(QLatin1String path)
{
    return QUrl(Config::SUBSCRIPTION_SERVER + path);
}

QUrl promoRoot(QLatin1String path)
{
    return QUrl(Config::PROMO_CODE_PATH + path);
}

// Absent for a missing or null member; a number as its decimal text.
Text textOf(const QJsonValue& v)
{
    if (v.isUndefined() || v.isNull())
        return Text();
    if (v.isString())
        return v.toString();
    return v.toVariant().toString();
}

// A missing member or one of another type counts as an empty list, so the callers below replace
// their old rows with none instead of keeping them.
QJsonArray arrayOf(const QJsonValue& v)
{
    return v.isArray() ? v.toArray() : QJsonArray();
}

// The translated general error stands in when the message is missing, null or empty, so a refusal
// has a text to show.
QString failureText(const QJsonValue& message)
{
    const QString text = textOf(message);
    return text.isEmpty()
               ? LanguageManager::instance().getTranslation(QStringLiteral("httprequesterror"))
               : text;
}

} // namespace

CustomerServices* CustomerServices::getInstance()
{
    static CustomerServices* instance = new CustomerServices;
    return instance;
}

CustomerServices::CustomerServices(QObject* parent) : RequestingService(parent) {}

// Reads a code sent as a number or as text, with 0 for whatever is not a whole number: 1, 1.0 and
// " 1 " give 1, while 1.5, "OK", true and a missing member give 0. Callers compare with 1, so
// anything unreadable counts as a refusal.
int CustomerServices::resultCode(const QJsonValue& value)
{
    double d = 0;
    if (value.isDouble()) {
        d = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        d = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    } else {
        return 0;
    }
    // The size limit keeps the conversion to int in range, since converting a double that does not
    // fit is undefined behaviour.
    if (!std::isfinite(d) || d != std::trunc(d) || std::abs(d) > 1e9)
        return 0;
    return int(d);
}

// Adapts a handler that wants JSON to the raw-body handler that post takes. The handler is moved
// into the closure because the reply arrives after the caller has returned.
AnswerHandler CustomerServices::decoded(AnswerObject onAnswer)
{
    return [onAnswer = std::move(onAnswer)](const QByteArray& body) {
        // Requests sent with a null handler end here: their answer is neither traced nor decoded.
        if (!onAnswer)
            return;
        traceAnswer(body);
        onAnswer(HttpUtil::responseJSON(body));
    };
}

// The processing event follows the post, and an empty name leaves it out, for requests that run
// without telling the screens.
void CustomerServices::send(const QUrl& url, const FieldMap& params, const QString& processing,
                            AnswerObject onAnswer, FailureReport report)
{
    post(url, params, decoded(std::move(onAnswer)), false, {}, report);
    if (!processing.isEmpty())
        dispatchPlain(processing);
}

// For answers that are not kept as state: the listener gets the decoded JSON from the event and
// must take what it needs there.
void CustomerServices::replyCarried(const QString& type, const QJsonValue& answer)
{
    dispatchEvent(HttpUtilEvent(type, answer));
}

void CustomerServices::takeCustomer(const QJsonValue& answer)
{
    // Only a success code with a customer id signs in; an answer without either is a
    // refusal, never an empty customer.
    auto built = std::make_shared<Customer>(answer);
    // Both conditions are needed: code 1 without a customer_id is refused, and so is an id that
    // comes with another code. On success message keeps its earlier value.
    if (resultCode(answer[u"rcode"]) == 1 && !built->customer_id.value().isEmpty()) {
        customer = built;
        return;
    }
    // A refusal also drops the customer held until now, so a refused profile request ends with
    // none, just as a refused login does. Listeners tell the two outcomes apart by whether
    // customer is set.
    customer = nullptr;
    message = failureText(answer[u"message"]);
}

// An answer without a message leaves message absent, with no general error text put in, unlike
// takeCustomer.
void CustomerServices::takeCode(const QJsonValue& answer)
{
    rcode = resultCode(answer[u"rcode"]);
    message = textOf(answer[u"message"]);
}

void CustomerServices::login(const FieldMap& params)
{
    send(api("customer/login"_L1), params, QStringLiteral("HTTPLoginProcessing"),
         [this](const QJsonValue& a) {
             // Runs before the event, because the completed event is the same for success and
             // refusal and its listeners have to look at customer.
             takeCustomer(a);
             dispatchEvent(Event(QStringLiteral("HTTPLoginCompleted")));
         });
}

void CustomerServices::getProfile(const FieldMap& params)
{
    send(api("customer/profile"_L1), params, QStringLiteral("HTTPProfileProcessing"),
         [this](const QJsonValue& a) {
             takeCustomer(a);
             dispatchEvent(Event(QStringLiteral("HTTPProfileCompleted")));
         });
}

void CustomerServices::changePassword(const FieldMap& params)
{
    send(api("customer/change_password"_L1), params, QStringLiteral("HTTPChangePasswordProcessing"),
         [this](const QJsonValue& a) {
             takeCode(a);
             dispatchEvent(Event(QStringLiteral("HTTPChangePasswordCompleted")));
         });
}

void CustomerServices::signup(const FieldMap& params)
{
    send(api("customer/signup"_L1), params, QStringLiteral("HTTPSignupProcessing"),
         [this](const QJsonValue& a) {
             // Here the code alone decides, and the server's message is kept for a success as well
             // as for a refusal.
             customer = resultCode(a[u"rcode"]) == 1 ? std::make_shared<Customer>(a) : nullptr;
             message = textOf(a[u"message"]);
             dispatchEvent(Event(QStringLiteral("HTTPSignupCompleted")));
         });
    // Replaces any message left by an earlier operation until the answer brings its own.
    message = Text(QStringLiteral("Please wait..."));
}

void CustomerServices::forgetPassword(const FieldMap& params)
{
    send(api("customer/forget_password"_L1), params, QStringLiteral("HTTPForgetPasswordProcessing"),
         [this](const QJsonValue& a) {
             takeCode(a);
             dispatchEvent(Event(QStringLiteral("HTTPForgetPasswordCompleted")));
         });
}

void CustomerServices::updateProfile(const FieldMap& params)
{
    // params is captured by value: the answer arrives after this call has returned, and the
    // accepted edit is written from that copy.
    send(api("customer/update_profile"_L1), params, QStringLiteral("HTTPUpdateProcessing"),
         [this, params](const QJsonValue& a) {
             // Only the message is kept; the code decides whether the edit is stored.
             message = textOf(a[u"message"]);
             if (resultCode(a[u"rcode"]) == 1)
                 writeProfile(params);
             dispatchEvent(Event(QStringLiteral("HTTPUpdateCompleted")));
         });
}

// The edited fields go into the stored customer (and the signed-in record, when it is that
// customer) only once the server has accepted them.
void CustomerServices::writeProfile(const FieldMap& params)
{
    // Only keys present in params change a field, so a partial edit leaves the rest alone; a key
    // present with empty text clears its field. The request names differ from the record's: "name"
    // goes to display_name and "birthdate" to bod.
    const auto apply = [&params](Customer& c) {
        if (params.contains(u"name"_s))
            c.display_name = params.value(u"name"_s).toString();
        if (params.contains(u"mobile_no"_s))
            c.mobile_no = params.value(u"mobile_no"_s).toString();
        if (params.contains(u"birthdate"_s))
            c.bod = params.value(u"birthdate"_s).toString();
        if (params.contains(u"gender"_s))
            c.gender = params.value(u"gender"_s).toString();
    };
    UserActivity* ua = UserActivity::getInstance();
    // Without a stored customer nothing is written, not even to the signed-in record.
    if (const CustomerPtr stored = ua->getCustomer()) {
        apply(*stored);
        ua->saveCustomer(stored);
        // The signed-in record may be the same object as the stored one, which has then been
        // edited already. A separate object is edited only when its customer_id matches, so
        // another customer's record stays untouched.
        if (const CustomerPtr current = customer.value();
            current && current != stored &&
            current->customer_id.value() == stored->customer_id.value())
            apply(*current);
    }
}

void CustomerServices::getPaymentTypeList()
{
    // With a list already held neither event is sent, so callers must read paymentTypeList
    // themselves instead of waiting. An empty answer is not remembered and the next call asks
    // again.
    if (!paymentTypeList.value().isEmpty())
        return;
    send(api("customer/payment_type_list"_L1), {}, QStringLiteral("HTTPProcessing"),
         [this](const QJsonValue& a) {
             RecordList<PaymentType> list;
             for (const QJsonValue& e : arrayOf(a[u"payment_type_list"]))
                 list.append(std::make_shared<PaymentType>(e));
             paymentTypeList = list;
             dispatchEvent(Event(QStringLiteral("HTTPPaymentTypeListCompleted")));
         });
}

void CustomerServices::buyPackage(const FieldMap& params, int index)
{
    send(api("package/submit_package"_L1), params, QStringLiteral("HTTPProcessing"),
         [this, index](const QJsonValue& a) {
             // This request answers with the text "OK" instead of a number, and resultCode would
             // turn that into 0. A refusal changes only message and leaves packageType and the
             // list as they were.
             if (a[u"rcode"].isString() && a[u"rcode"].toString() == "OK"_L1) {
                 packageType = std::make_shared<PackageType>(a[u"package_type"]);
                 // An index outside the list replaces nothing.
                 RecordList<PackageType> list = packageTypeList.value();
                 // The index was chosen when the purchase was sent, and the list may have become
                 // shorter since. With three packages, index 2 replaces the last one, while 3 or
                 // -1 leaves the list alone. The edited copy is then assigned back whole.
                 if (index >= 0 && index < list.size()) {
                     list[index] = packageType;
                     packageTypeList = list;
                 }
                 message = Text(QStringLiteral("Berhasil membeli package"));
             } else {
                 message = textOf(a[u"message"]);
             }
             dispatchEvent(Event(QStringLiteral("HTTPCompleted")));
         });
}

void CustomerServices::getProviderServiceList()
{
    // This call sends no processing and no completion event; its result shows only as a change of
    // providerServiceList.
    if (!providerServiceList.value().isEmpty())
        return;
    const AppsPtr apps = AppsServices::getInstance()->apps;
    QUrl url = api("provider/provider_list"_L1);
    // Percent-encoding keeps the id within its one parameter: "a&b" becomes "a%26b" instead of
    // starting a second one. Without an edition record the id goes out empty.
    url.setQuery(QStringLiteral("apps_id=") + QString::fromLatin1(QUrl::toPercentEncoding(
                                                  apps ? apps->apps_id.toString() : QString())));
    send(url, {}, QString(), [this](const QJsonValue& a) {
        RecordList<ProviderService> list;
        for (const QJsonValue& e : arrayOf(a[u"provider_list"])) {
            auto p = std::make_shared<ProviderService>();
            p->autoFillValuesByObject(e.toObject());
            list.append(p);
        }
        providerServiceList = list;
    });
}

// Drops only the record held here: no request is sent, and the customer stored through
// UserActivity is not touched by this call.
void CustomerServices::logout()
{
    customer = nullptr;
}

void CustomerServices::subscription(const FieldMap& params)
{
    send(sub("customer/subscription"_L1), params, QStringLiteral("HTTPSubscriptionProcessing"),
         [this](const QJsonValue& a) {
             takeCode(a);
             msisdn = textOf(a[u"msisdn"]);
             const QJsonValue p = a[u"params"];
             // Anything but an object clears the parameters, so those of an earlier answer cannot
             // be carried into a new payment.
             additionalParams =
                 p.isObject() ? std::optional<QJsonObject>(p.toObject()) : std::nullopt;
             // An answer without "product" keeps the earlier subscription. The test is for the key
             // alone, so a null product still builds a new, unfilled model.
             if (a.toObject().contains(u"product"_s))
                 currentSubscribed = std::make_shared<SubscriptionModel>(a[u"product"]);
             dispatchEvent(Event(QStringLiteral("HTTPSubscriptionCompleted")));
         });
}

void CustomerServices::subscribe(const FieldMap& params)
{
    send(api("customer/subscribe"_L1), params, QStringLiteral("HTTPSubscribeProcessing"),
         [this](const QJsonValue& a) {
             takeCode(a);
             dispatchEvent(Event(QStringLiteral("HTTPSubscribeCompleted")));
         });
}

void CustomerServices::unsubscribe(const FieldMap& params)
{
    send(api("customer/unsubscribe"_L1), params, QStringLiteral("HTTPUnsubscribeProcessing"),
         [this](const QJsonValue& a) {
             takeCode(a);
             dispatchEvent(Event(QStringLiteral("HTTPUnsubscribeCompleted")));
         });
}

void CustomerServices::getCustomerHistoryList(const FieldMap& params)
{
    send(api("customer/customer_history"_L1), params, QStringLiteral("HTTPProcessing"),
         [this](const QJsonValue& a) {
             // The rows stay raw JSON instead of records, so readers must cope with missing
             // members themselves. The other history, promo code and group lists below work the
             // same way.
             customerHistoryList = arrayOf(a[u"history_list"]);
             dispatchEvent(Event(QStringLiteral("HTTPCustomerHistoryCompleted")));
         });
}

void CustomerServices::getCustomerPromoCode(const FieldMap& params)
{
    send(promoRoot("customer/get_customer_promo_code"_L1), params, QStringLiteral("HTTPProcessing"),
         [this](const QJsonValue& a) {
             // A record is built even when the answer has no "promocode", so a non-null promo does
             // not prove that the customer has a code.
             promo = std::make_shared<Promo>(a[u"promocode"]);
             dispatchEvent(Event(QStringLiteral("HTTPCustomerPromoCodeCompleted")));
         });
}

void CustomerServices::getCustomerPromoCodeList(const FieldMap& params)
{
    send(promoRoot("customer/get_customer_promo_code_list"_L1), params,
         QStringLiteral("HTTPProcessing"), [this](const QJsonValue& a) {
             customerPromoCodeList = arrayOf(a[u"list"]);
             // The event name says history, not list; a listener for getCustomerPromoCodeList must
             // use exactly this name.
             dispatchEvent(Event(QStringLiteral("HTTPCustomerPromoHistoryCompleted")));
         });
}

void CustomerServices::getTransactionHistoryList(const FieldMap& params)
{
    send(api("customer/transaction_history"_L1), params, QStringLiteral("HTTPProcessing"),
         [this](const QJsonValue& a) {
             transactionHistoryList = arrayOf(a[u"transaction_list"]);
             dispatchEvent(Event(QStringLiteral("HTTPTransactionHistoryCompleted")));
         });
}

void CustomerServices::getSummaryTransactionList(const FieldMap& params)
{
    send(api("customer/summary_transaction"_L1), params, QStringLiteral("HTTPProcessing"),
         [this](const QJsonValue& a) {
             // The answer uses the same member name as the transaction history, but the rows go to
             // their own list, so the two requests do not overwrite each other.
             summaryTransactionList = arrayOf(a[u"transaction_list"]);
             dispatchEvent(Event(QStringLiteral("HTTPSummaryTransactionCompleted")));
         });
}

void CustomerServices::getMyGroupList(const FieldMap& params)
{
    send(api("customer/mygroup_list"_L1), params, QStringLiteral("HTTPProcessing"),
         [this](const QJsonValue& a) {
             myGroupList = arrayOf(a[u"group_list"]);
             dispatchEvent(Event(QStringLiteral("HTTPMyGroupListCompleted")));
         });
}

void CustomerServices::removeMyGroup(const FieldMap& params)
{
    // With no processing name and a null handler the screens hear nothing of the answer, and
    // myGroupList keeps its rows until getMyGroupList is called again.
    send(api("customer/remove_mygroups"_L1), params, QString(), nullptr);
}

void CustomerServices::addMyGroup(const FieldMap& params)
{
    // Silent like removeMyGroup: a new group shows up in myGroupList only after another fetch.
    send(api("customer/add_mygroups"_L1), params, QString(), nullptr);
}

void CustomerServices::getParentalList()
{
    send(api("parental/parental_list"_L1), {}, QStringLiteral("HTTPParentalListProcessing"),
         [this](const QJsonValue& a) {
             // The list is not kept here, so a screen that misses this event has to ask again.
             replyCarried(QStringLiteral("HTTPParentalListCompleted"), a);
         });
}

void CustomerServices::saveParental(const QString& parental_id)
{
    send(api("parental/parental_save"_L1), {{u"parental_id"_s, parental_id}},
         QStringLiteral("HTTPSaveParentalProcessing"), [this](const QJsonValue& a) {
             replyCarried(QStringLiteral("HTTPSaveParentalCompleted"), a);
         });
}

void CustomerServices::getsSubscriptionList()
{
    // Asks anew on each call, with no check for lists already held and no processing event. Plans
    // and payment providers come in one answer and are both replaced before the single completion
    // event, so a listener can pair them.
    send(
        sub("customer/subscription_product"_L1), {}, QString(),
        [this](const QJsonValue& a) {
            RecordList<SubscriptionModel> plans;
            for (const QJsonValue& e : arrayOf(a[u"products"]))
                plans.append(std::make_shared<SubscriptionModel>(e));
            subscriptionProductList = plans;
            RecordList<PaymentProviderModel> providers;
            for (const QJsonValue& e : arrayOf(a[u"payment_provider"]))
                providers.append(std::make_shared<PaymentProviderModel>(e));
            paymentProviderList = providers;
            dispatchEvent(Event(QStringLiteral("HTTPSubscribeListCompleted")));
        },
        FailureReport::TraceOnly);
}

FieldMap CustomerServices::providerFields(const FieldMap& params)
{
    // A provider off the service's hosts gets what the payment is made of: its own inputs,
    // the service's params for it, the plan, the provider and the customer. The service's
    // credentials and common fields stay with the service.
    FieldMap out = params;
    // An envelope built from no fields yields the names of the common ones, and these are removed
    // by name whatever their value. If the envelope held "a" and "customer_id", params with "a",
    // "customer_id" and "plan" would keep the last two.
    const FieldMap common = HttpUtil::envelopeFields({});
    for (auto it = common.cbegin(); it != common.cend(); ++it)
        if (it.key() != "customer_id"_L1)
            out.remove(it.key());
    return out;
}

// Sends a payment to the address given with the provider. The address is checked first; then the
// service's own hosts get the fields whole, and other hosts get the reduced set from
// providerFields. Every answer, including the one made up for a refused address, ends in the same
// handler, so the screen waits for one completion event.
void CustomerServices::subscribeVorkPay(const QString& url, const FieldMap& params)
{
    const auto onAnswer = [this](const QJsonValue& a) {
        takeCode(a);
        dispatchEvent(Event(QStringLiteral("HTTPSubscribeCompleted")));
    };
    // Strict parsing makes a malformed address invalid instead of repairing it into one that was
    // never given.
    const QUrl target(url, QUrl::StrictMode);
    const QString scheme = target.scheme().toLower();
    // An address needs a host and a web scheme: "pay/now" has no host, and "ftp" is not an
    // accepted scheme.
    if (!target.isValid() || target.host().isEmpty() ||
        (scheme != "http"_L1 && scheme != "https"_L1)) {
        qCWarning(lcTrace).noquote()
            << QStringLiteral("Refused payment address: ") +
                   target.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
        // Reported on the next turn, as an answer would be.
        QTimer::singleShot(0, this, [this, onAnswer]() {
            // Code 0 with the general error text looks to the screen like a refusal by the server,
            // so it needs no separate path for a bad address.
            onAnswer(QJsonObject{{u"rcode"_s, 0}, {u"message"_s, failureText(QJsonValue())}});
        });
        return;
    }
    // params is this call's own copy: additionalParams, which it was started from, stays.
    // The provider names its fields, so no value of them is traced.
    const HttpUtil::NamesOnlyTrace namesOnly;
    // Decides which fields leave the application. The namesOnly object above lives until the
    // function returns, so it is in place while either branch sends.
    if (isTrustedAddress(target)) {
        send(target, params, QStringLiteral("HTTPSubscribeProcessing"), onAnswer,
             FailureReport::TraceOnly);
        return;
    }
    // This redirect policy follows redirects but not from https down to http, so the payment
    // fields are not passed on over an unencrypted connection after an encrypted start.
    postForeign(target, providerFields(params), decoded(onAnswer),
                QNetworkRequest::NoLessSafeRedirectPolicy, FailureReport::TraceOnly);
    // This branch does not pass through send, so it announces the processing event itself.
    dispatchEvent(Event(QStringLiteral("HTTPSubscribeProcessing")));
}

void CustomerServices::savePaymentMethod(const FieldMap& params)
{
    // buyPackage ends with the same "HTTPCompleted" type but as a plain event, so a listener that
    // expects an answer inside it must know which request it is waiting for.
    send(api("customer/save_payment_method"_L1), params, QStringLiteral("HTTPProcessing"),
         // The answer goes with the completion, so the saving screen can report it.
         [this](const QJsonValue& answer) { replyCarried(QStringLiteral("HTTPCompleted"), answer); });
}
