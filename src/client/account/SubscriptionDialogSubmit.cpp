// SubscriptionDialog: the credential step, the post to the provider, its answer and the
// time-out.
#include "client/account/SubscriptionDialog.h"

#include "client/components/TextBox.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/user/UserActivity.h"

#include <QListView>

using namespace Qt::StringLiterals;

void SubscriptionDialog::onPaymentProviderClicked()
{
    const int row = chosen(paymentList, paymentTypeList.size());
    if (row < 0)
        return;
    m_selectedProvider = paymentTypeList.at(row);
    clearFields();
    setState(paymentCredentialState);
    setMessage(u"Please Enter Your Credentials"_s);
    const QString postField = m_selectedProvider->post_field.toString();
    if (postField.isEmpty()) {
        onPaymentCredentialClicked();
        return;
    }
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    for (const PaymentFieldsModelPtr& model : fieldsOf(postField)) {
        addField(model);
        // The e-mail is the signed-in customer's and is not shown.
        if (model->field_name.toString().compare(u"email"_s, Qt::CaseInsensitive) == 0) {
            TextBox* box = m_fields.last().first;
            box->setText(customer ? customer->email.value().toString() : QString());
            box->hide();
        }
    }
}

void SubscriptionDialog::onPaymentCredentialClicked()
{
    if (!m_selectedProduct || !m_selectedProvider)
        return;
    // A fresh copy for each post: nothing of an earlier attempt goes with it.
    const std::optional<QJsonObject> base = CustomerServices::getInstance()->additionalParams;
    FieldMap fields = base ? base->toVariantMap() : FieldMap();
    for (const auto& [box, model] : std::as_const(m_fields)) {
        fields.insert(model->field_name.toString(), box->text());
        if (model->required == u"1"_s && box->text().trimmed().isEmpty()) {
            setMessage(u"Please enter "_s + model->label.toString());
            return;
        }
    }
    fields.insert(u"product_id"_s, m_selectedProduct->product_id.toString());
    fields.insert(u"payment_id"_s, m_selectedProvider->payment_id.toString());
    // The provider credits this customer (the envelope sets it again on the service's hosts).
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    fields.insert(u"customer_id"_s, customer ? customer->customer_id.value().toString() : QString());

    m_timedOut = false;
    m_timer.start(TimerClock::delay(TIMEOUT_MS));
    auto* service = m_request.start<CustomerServices>(
        u"HTTPSubscribeCompleted"_s, [this](CustomerServices& s, const Event&) {
            answered(s.rcode, s.message.value().toString());
        });
    service->subscribeVorkPay(m_selectedProvider->post_url.toString(), fields);
    setMessage(u"Please wait..."_s);
    setState(processingState);
}

void SubscriptionDialog::answered(int rcode, const QString& text)
{
    m_timer.stop();
    const bool late = m_timedOut;
    m_timedOut = false;
    // The credentials are not kept once the provider has answered.
    for (const auto& [box, model] : std::as_const(m_fields))
        if (!box->isHidden())
            box->setText(QString());
    if (rcode == 1) {
        CustomerServices::getInstance()->currentSubscribed = m_selectedProduct;
        setState(subscribeCompletedState);
        setMessage(u"You are now subscribed to "_s + m_selectedProduct->product_name.toString() +
                   u"\nValid for "_s + m_selectedProduct->active_days.toString() +
                   u" days\nThank You"_s);
        dispatchEvent(Event(OnDialogSubscriptionSucceed));
        return;
    }
    setState(subscribeState);
    setMessage(late ? u"The provider answered after the time-out: "_s + text : text);
}

void SubscriptionDialog::timedOut()
{
    // The post may still succeed: its answer is still taken, and the customer is told to
    // check before paying again.
    m_timedOut = true;
    for (const auto& [box, model] : std::as_const(m_fields))
        if (!box->isHidden())
            box->setText(QString());
    setState(subscribeState);
    setMessage(u"Progress Timed Out\nThe payment result is unknown. Please check your "
               "subscription before trying again."_s);
}
