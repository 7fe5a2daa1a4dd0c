#include "client/account/PaymentTypeForm.h"

#include "client/account/CardFields.h"
#include "client/account/PaymentTypeList.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "foundation/model/PaymentType.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

PaymentTypeForm::PaymentTypeForm(QWidget* parent) : PanelFrame(parent)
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
    connect(paymentTypeList, &PaymentTypeList::typeChosen, this, [this](int type) {
        if (type == PaymentType::TYPE_CARD)
            setState(creditCardInfoState);
        else if (type == PaymentType::TYPE_VOUCHER)
            setState(voucherInfoState);
    });
    connect(paymentTypeList, &PaymentTypeList::loaded, this,
            [this]() { message->setText(DialogParts::tr(u"paymenttype"_s)); });
    message->setText(DialogParts::tr(paymentTypeList->load() ? u"paymenttype"_s : u"pleasewait"_s));
    setState(paymentState);
}

void PaymentTypeForm::setState(const QString& state)
{
    m_state = state;
    card->setVisible(state == creditCardInfoState);
    save->setVisible(state == creditCardInfoState);
}
