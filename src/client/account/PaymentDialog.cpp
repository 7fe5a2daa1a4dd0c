/*
 * Walks the user through a purchase that ends without a payment, one page at a time. currentState
 * holds the step, and setState() turns it into the visible page and buttons, so steps should
 * change through it. The usual path is the item text, sign-in, the payment type with card fields
 * where needed, and the summary; opening() skips the parts that do not apply. Next, Agree, a
 * chosen payment type and the sign-in events move the state on, while Buy and Cancel close the
 * dialog.
 */
#include "client/account/PaymentDialog.h"

#include "client/account/AccountAlert.h"
#include "client/account/CardFields.h"
#include "client/account/PaymentTypeList.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/account/ProfileView.h"
#include "foundation/model/PaymentType.h"
#include "foundation/user/UserActivity.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

PaymentDialog::PaymentDialog(QWidget* parent) : PopUpContainer(parent)
{
    setDropOnClose(true);
    m_pages = new QStackedWidget(box());
    m_item = DialogParts::textLabel(Theme::FONT_BODY, m_pages);
    // The order of the addWidget() calls fixes the page numbers setState() uses: 0 item, 1
    // sign-in, 2 payment, 3 summary. A page added in between would shift the later ones.
    m_pages->addWidget(m_item);
    // Nobody signed in: the client's own sign-in, which checks with the server.
    signIn = new ProfileView(m_pages);
    signIn->setCurrentState(ProfileView::loginState);
    m_pages->addWidget(signIn);
    auto* payment = new QWidget(m_pages);
    auto* pl = new QVBoxLayout(payment);
    paymentTypeList = new PaymentTypeList(payment);
    card = new CardFields(payment);
    pl->addWidget(paymentTypeList, 1);
    pl->addWidget(card);
    m_pages->addWidget(payment);
    m_summary = DialogParts::textLabel(Theme::FONT_BODY, m_pages);
    m_summary->setObjectName(u"summary"_s);
    m_pages->addWidget(m_summary);
    m_pages->setMinimumHeight(420);

    btnNext = DialogParts::button(u"next"_s, box());
    btnAgree = DialogParts::button(u"agree"_s, box());
    btnBuy = DialogParts::button(u"buy"_s, box());
    btnCancel = DialogParts::button(u"cancel"_s, box());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnCancel, btnAgree, btnNext, btnBuy})
        buttons->addWidget(b);
    buttons->addStretch();
    QLabel* title = DialogParts::textLabel(Theme::FONT_TITLE, box(), true);
    title->setText(DialogParts::tr(u"purchase"_s));
    setBoxWidth(900);
    boxLayout()->addWidget(title);
    boxLayout()->addWidget(m_pages, 1);
    boxLayout()->addLayout(buttons);

    connect(btnNext, &QPushButton::clicked, this, &PaymentDialog::next);
    connect(btnAgree, &QPushButton::clicked, this, &PaymentDialog::agree);
    connect(btnBuy, &QPushButton::clicked, this, &PaymentDialog::buy);
    connect(btnCancel, &QPushButton::clicked, this, &PaymentDialog::cancel);
    connect(paymentTypeList, &PaymentTypeList::typeChosen, this, [this](int type) {
        // A type chosen outside the paying steps is ignored, so the list cannot pull the dialog
        // away from the item, sign-in or summary page.
        if (currentState != paymentState && currentState != creditCardInfoState &&
            currentState != voucherInfoState)
            return;
        if (type == PaymentType::TYPE_CARD)
            setState(creditCardInfoState);
        else if (type == PaymentType::TYPE_VOUCHER)
            setState(voucherInfoState);
    });
    const auto signedInNow = [this](const Event&) {
        // Sign-in moves the dialog on only if it is waiting for it; at other steps the event
        // changes nothing.
        if (currentState == loginState)
            setState(paymentState);
    };
    signIn->addEventListener(ProfileView::LoginSuccess, signedInNow, this);
    signIn->addEventListener(ProfileView::SignupSuccess, signedInNow, this);
    paymentTypeList->load();
}

bool PaymentDialog::signedIn() const
{
    const CustomerPtr c = UserActivity::getInstance()->getCustomer();
    // A stored customer without an id counts as not signed in.
    return c && !c->customer_id.value().toString().isEmpty();
}

void PaymentDialog::opening()
{
    m_item->setText(txtItem);
    // An infoState set beforehand is kept. Otherwise the start is worked out anew, so a dialog
    // reopened after reaching the summary begins at payment or sign-in again.
    if (currentState != infoState)
        currentState = signedIn() ? paymentState : loginState;
    setState(currentState);
}

void PaymentDialog::setState(const QString& state)
{
    currentState = state;
    const bool paying =
        state == paymentState || state == creditCardInfoState || state == voucherInfoState;
    // The three paying states share page 2 and differ only in whether the card fields show.
    m_pages->setCurrentIndex(state == infoState           ? 0
                             : state == loginState        ? 1
                             : state == confirmationState ? 3
                                                          : 2);
    // Puts the embedded profile view back to its sign-in form, whichever state it was left in.
    if (state == loginState)
        signIn->setCurrentState(ProfileView::loginState);
    card->setVisible(state == creditCardInfoState);
    btnAgree->setVisible(state == infoState);
    btnNext->setVisible(state == loginState || paying);
    btnBuy->setVisible(state == confirmationState);
}

void PaymentDialog::alert(const QString& key)
{
    AccountAlert::show(this, DialogParts::tr(key));
}

void PaymentDialog::next()
{
    if (currentState == loginState) {
        // Next does not sign anyone in; it goes on only if a customer is already signed in, and
        // asks for a login otherwise.
        if (signedIn())
            setState(paymentState);
        else
            alert(u"pleaselogin"_s);
        return;
    }
    if (currentState != paymentState && currentState != creditCardInfoState &&
        currentState != voucherInfoState)
        return;
    const PaymentTypePtr type = paymentTypeList->chosen();
    if (!type)
        return alert(u"choosepaymenttype"_s);
    // Just the card step has fields to check here; a voucher or another type goes straight to the
    // summary.
    if (currentState == creditCardInfoState && !card->complete())
        return alert(u"datanotcomplete"_s);
    m_paymentType = type->payment_name.value().toString();
    // The text is put together at this moment, so txtItem and txtPrice must be set before Next is
    // pressed. It already says that no purchase is made.
    m_summary->setText(txtItem + u'\n' + txtPrice + u'\n' + m_paymentType + u"\n\n"_s +
                       DialogParts::tr(u"purchasenotmade"_s));
    setState(confirmationState);
}

void PaymentDialog::agree()
{
    // Goes to the sign-in page even for a signed-in customer, who passes it with Next.
    setState(loginState);
}

void PaymentDialog::buy()
{
    // The walk-through takes no payment: its end says so rather than reading as a purchase.
    alert(u"purchasenotmade"_s);
    // Closes with the same value as cancel().
    close(false);
}

void PaymentDialog::cancel()
{
    close(false);
}
