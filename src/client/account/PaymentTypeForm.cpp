/*
 * Lets the customer pick a payment type and, for a card, enter its details and send them to the
 * service. A choice in the list sets the view state, which decides whether the card fields and the
 * save button show. Saving first checks the choice and the card, then sends one request at a time;
 * its answer or failure ends the waiting line and comes up as an alert. The message line also
 * follows the loading of the list.
 */
#include "client/account/PaymentTypeForm.h"

#include "client/account/AccountAlert.h"
#include "client/account/CardFields.h"
#include "client/account/PaymentTypeList.h"
#include "client/skins/Theme.h"
#include "client/components/TextBox.h"
#include "client/info/InfoRequest.h"
#include "client/views/DialogParts.h"
#include "foundation/model/PaymentType.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/util/HttpUtil.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

PaymentTypeForm::PaymentTypeForm(QWidget* parent) : PanelFrame(parent), m_saving(new InfoRequest(this))
{
    message = DialogParts::textLabel(Theme::FONT_BODY, this);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setStyleSheet(u"color: %1;"_s.arg(Theme::css(Theme::text())));
    paymentTypeList = new PaymentTypeList(this);
    card = new CardFields(this);
    save = new QPushButton(DialogParts::tr(u"save"_s), this);
    save->setObjectName(u"save"_s);
    save->setFlat(true);
    save->setStyleSheet(u"QPushButton { color: %1; border: none; text-align: left; }"_s.arg(
        Theme::css(Theme::accent())));
    connect(save, &QPushButton::clicked, this, &PaymentTypeForm::savePaymentMethod);
    content()->addWidget(message);
    content()->addWidget(paymentTypeList, 1);
    content()->addWidget(card);
    content()->addWidget(save, 0, Qt::AlignLeft);
    fillHeight();
    // The signal carries the type's type_id, which picks the view state; what savePaymentMethod
    // sends is another field of the record, payment_type_id.
    connect(paymentTypeList, &PaymentTypeList::typeChosen, this, [this](int type) {
        if (type == PaymentType::TYPE_CARD)
            setState(creditCardInfoState);
        else if (type == PaymentType::TYPE_VOUCHER)
            setState(voucherInfoState);
    });
    connect(paymentTypeList, &PaymentTypeList::loaded, this,
            [this]() { message->setText(DialogParts::tr(u"paymenttype"_s)); });
    connect(paymentTypeList, &PaymentTypeList::loadFailed, this,
            [this]() { message->setText(DialogParts::tr(u"httprequesterror"_s)); });
    // The connections above come before load, so its signals find them in place. With the types
    // already held it returns true and sends no request; otherwise the line waits until loaded or
    // loadFailed replaces it.
    message->setText(DialogParts::tr(paymentTypeList->load() ? u"paymenttype"_s : u"pleasewait"_s));
    setState(paymentState);
}

// The card fields and the button show and hide together, so paymentState and voucherInfoState
// leave neither visible.
void PaymentTypeForm::setState(const QString& state)
{
    m_state = state;
    card->setVisible(state == creditCardInfoState);
    save->setVisible(state == creditCardInfoState);
}

bool PaymentTypeForm::isSaving() const
{
    return m_saving->isRunning();
}

void PaymentTypeForm::report(const QString& text)
{
    AccountAlert::show(this, text);
}

void PaymentTypeForm::savePaymentMethod()
{
    const PaymentTypePtr type = paymentTypeList->chosen();
    // Visible card fields do not prove a choice: a refill of the list drops its selection while
    // m_state stays creditCardInfoState.
    if (!type)
        return report(DialogParts::tr(u"choosepaymenttype"_s));
    if (m_state == creditCardInfoState && !card->complete())
        return report(DialogParts::tr(u"datanotcomplete"_s));
    if (isSaving())
        return; // one save at a time: the operation is sent once
    // Outside the card state this id is the only field sent.
    FieldMap fields{{u"payment_type_id"_s, QString::number(type->payment_type_id.value())}};
    if (m_state == creditCardInfoState) {
        fields.insert(u"card_number"_s, card->cardNumber->text());
        fields.insert(u"month"_s, card->month->text());
        fields.insert(u"year"_s, card->year->text());
        fields.insert(u"security_code"_s, card->securityCode->text());
        fields.insert(u"first_name"_s, card->firstName->text());
    }
    const auto done = [this] {
        save->setEnabled(true);
        message->setText(DialogParts::tr(u"paymenttype"_s));
    };
    // Disabled until done runs, which both the answer and the failure handler call first.
    save->setEnabled(false);
    message->setText(DialogParts::tr(u"pleasewait"_s));
    // The card's details stay out of the trace.
    const HttpUtil::NamesOnlyTrace namesOnly;
    m_saving->send<CustomerServices>(
        [fields](CustomerServices& s) { s.savePaymentMethod(fields); }, u"HTTPCompleted"_s,
        [this, done](const QJsonValue& answer) {
            done();
            // The service's own text goes before the result code. Without one, code 1 reports
            // paymentmethodsaved and another code reports failed.
            const QString text = answer[u"message"_s].toString();
            if (!text.isEmpty())
                return report(text);
            report(DialogParts::tr(CustomerServices::resultCode(answer[u"rcode"_s]) == 1
                                       ? u"paymentmethodsaved"_s
                                       : u"failed"_s));
        },
        [this, done] {
            done();
            report(DialogParts::tr(u"httprequesterror"_s));
        });
}
