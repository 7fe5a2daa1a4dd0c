#include "client/account/SubscriptionDialog.h"

#include "client/account/ItemTickRenderer.h"
#include "client/components/BusyIndicator.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "foundation/util/HttpUtil.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

QListView* choiceList(QStandardItemModel* model, QWidget* parent, const QString& name)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setModel(model);
    list->setItemDelegate(new ItemTickRenderer(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(u"QListView { background: transparent; }"_s);
    return list;
}

QPushButton* plainButton(const QString& caption, QWidget* parent, const QString& name)
{
    QPushButton* b = DialogParts::button(QString(), parent);
    b->setText(caption);
    b->setObjectName(name);
    return b;
}

} // namespace

SubscriptionDialog::SubscriptionDialog(QWidget* parent) : PopUpContainer(parent)
{
    m_busy = new BusyIndicator(box());
    messageLabel = DialogParts::textLabel(Theme::FONT_BODY, box());
    messageLabel->setObjectName(u"message"_s);
    m_plans = new QStandardItemModel(this);
    m_providers = new QStandardItemModel(this);
    m_pages = new QStackedWidget(box());
    productList = choiceList(m_plans, m_pages, u"productList"_s);
    paymentList = choiceList(m_providers, m_pages, u"paymentList"_s);
    m_fieldsPage = new QWidget;
    m_fieldsLayout = new QVBoxLayout(m_fieldsPage);
    m_fieldsLayout->addStretch();
    QScrollArea* scroller = DialogParts::scroller(m_fieldsPage, m_pages, QWIDGETSIZE_MAX);
    scroller->setObjectName(u"uiScroller"_s);
    m_pages->addWidget(productList);
    m_pages->addWidget(paymentList);
    m_pages->addWidget(scroller);
    m_pages->addWidget(new QWidget(m_pages));
    m_pages->setMinimumHeight(320);

    auto* buttons = new QHBoxLayout;
    btnExit = plainButton(u"Exit"_s, box(), u"btnExit"_s);
    btnLogout = plainButton(DialogParts::tr(u"logout"_s), box(), u"btnLogout"_s);
    btnSubscribe = plainButton(u"Next"_s, box(), u"btnSubscribe"_s);
    buttons->addStretch();
    for (QPushButton* b : {btnExit, btnLogout, btnSubscribe})
        buttons->addWidget(b);
    buttons->addStretch();

    setBoxWidth(900);
    boxLayout()->addWidget(m_busy, 0, Qt::AlignHCenter);
    boxLayout()->addWidget(messageLabel);
    boxLayout()->addWidget(m_pages, 1);
    boxLayout()->addLayout(buttons);

    connect(btnExit, &QPushButton::clicked, this, &SubscriptionDialog::exit);
    connect(btnLogout, &QPushButton::clicked, this, &SubscriptionDialog::logout);
    connect(btnSubscribe, &QPushButton::clicked, this, [this]() {
        if (m_state == subscribeState)
            subscribe();
        else if (m_state == paymentProviderState)
            onPaymentProviderClicked();
        else if (m_state == paymentCredentialState)
            onPaymentCredentialClicked();
    });
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SubscriptionDialog::timedOut);
    setState(subscribeState);
}

void SubscriptionDialog::opening()
{
    fillLists();
    setMessage(message);
}

void SubscriptionDialog::setMessage(const QString& text)
{
    message = text;
    messageLabel->setText(text);
}

void SubscriptionDialog::fillLists()
{
    m_plans->clear();
    for (const SubscriptionModelPtr& p : std::as_const(subscriptionProductList)) {
        auto* item = new QStandardItem(p ? p->product_name.toString() : QString());
        if (p)
            item->setData(QString(p->product_price.toString() + u"  ·  "_s +
                                  p->active_days.toString() + u" days"_s),
                          ItemTickRenderer::SubTextRole);
        m_plans->appendRow(item);
    }
    m_providers->clear();
    for (const PaymentProviderModelPtr& p : std::as_const(paymentTypeList)) {
        auto* item = new QStandardItem(p ? p->payment_name.toString() : QString());
        if (p)
            item->setData(p->payment_provider.toString(), ItemTickRenderer::SubTextRole);
        m_providers->appendRow(item);
    }
}

void SubscriptionDialog::setState(const QString& state)
{
    m_state = state;
    m_busy->setVisible(state == processingState);
    const bool plan = state == subscribeState;
    m_pages->setCurrentIndex(plan                              ? 0
                             : state == paymentProviderState   ? 1
                             : state == paymentCredentialState ? 2
                                                               : 3);
    btnExit->setVisible(state != processingState);
    btnExit->setText(plan                                ? u"Exit"_s
                     : state == subscribeCompletedState ? u"Close"_s
                                                        : u"Back"_s);
    btnLogout->setVisible(plan);
    btnSubscribe->setVisible(plan || state == paymentProviderState ||
                             state == paymentCredentialState);
    btnSubscribe->setText(state == paymentCredentialState ? u"Subscribe"_s : u"Next"_s);
}

int SubscriptionDialog::chosen(QListView* list, int size)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    return row >= 0 && row < size ? row : -1;
}

void SubscriptionDialog::subscribe()
{
    const int row = chosen(productList, subscriptionProductList.size());
    if (row < 0)
        return;
    m_selectedProduct = subscriptionProductList.at(row);
    setState(paymentProviderState);
    setMessage(u"Please select your provider"_s);
}

void SubscriptionDialog::exit()
{
    if (m_state == subscribeState) {
        if (MainView* root = MainView::existing(); root && root->controller())
            root->controller()->cleanAndExitApp();
    } else if (m_state == paymentProviderState) {
        setState(subscribeState);
    } else if (m_state == paymentCredentialState) {
        setState(paymentProviderState);
    } else if (m_state == subscribeCompletedState) {
        close(false);
    }
}

void SubscriptionDialog::logout()
{
    dispatchEvent(Event(OnDialogLogoutButtonClicked));
}

QList<PaymentFieldsModelPtr> SubscriptionDialog::fieldsOf(const QString& postField)
{
    QList<PaymentFieldsModelPtr> out;
    const QJsonValue decoded = HttpUtil::responseJSON(postField.toUtf8());
    if (!decoded.isArray())
        return out;
    for (const QJsonValue& e : decoded.toArray())
        out.append(std::make_shared<PaymentFieldsModel>(e));
    return out;
}

void SubscriptionDialog::clearFields()
{
    for (const auto& [box, model] : std::as_const(m_fields))
        delete box;
    m_fields.clear();
}

void SubscriptionDialog::addField(const PaymentFieldsModelPtr& model)
{
    auto* box = new TextBox(m_fieldsPage);
    box->setObjectName(model->field_name.toString());
    box->setPrompt(model->label.toString());
    box->setUnderLineBorder(false);
    box->setFixedHeight(64);
    box->textInput()->setMaxLength(model->maxlength > 0 ? model->maxlength : 32767);
    if (model->type == u"number"_s)
        box->setRestrict(u"0-9"_s);
    // The pop-up keyboard keeps its enter key's label here.
    connect(box, &TextBox::tapped, this, [this, box]() {
        Q_EMIT keyboardRequested(box);
        MainController::hostKeyboard(box, QString());
    });
    m_fieldsLayout->insertWidget(m_fieldsLayout->count() - 1, box);
    m_fields.append({box, model});
}
