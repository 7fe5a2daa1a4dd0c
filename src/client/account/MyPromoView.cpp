/*
 * Lists the customer's promo codes and opens the clicked one in a dialog. The codes live in the
 * customerPromoCodeList of the shared CustomerServices instance: init() stores a new answer there,
 * the notifier rebuilds the model from it, and openRow() reads the code back by row index. Rows
 * and entries must therefore keep the same order.
 */
#include "client/account/MyPromoView.h"
#include "client/skins/Theme.h"

#include "client/account/NumberedRowRenderer.h"
#include "client/account/PromoDialog.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/StringUtil.h"

#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MyPromoView::MyPromoView(QWidget* parent) : PanelFrame(parent)
{
    setTitle(DialogParts::tr(u"mypromo"_s));
    m_model = new QStandardItemModel(this);
    promoCodeList = new QListView(this);
    promoCodeList->setObjectName(u"promoCodeList"_s);
    promoCodeList->setModel(m_model);
    // Two detail lines, the code and its end date, matching what showRows() stores; the row is 60
    // + 28 * 2 = 116 pixels high.
    promoCodeList->setItemDelegate(new NumberedRowRenderer(2, promoCodeList));
    promoCodeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    promoCodeList->setFrameShape(QFrame::NoFrame);
    // A list of rows as wide as the page: it scrolls down only, with the theme's bar.
    promoCodeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    promoCodeList->setStyleSheet(u"QListView { background: transparent; }"_s + Theme::thinScrollBarCss());
    connect(promoCodeList, &QListView::clicked, this, [this](const QModelIndex& i) {
        promoCodeList->scrollTo(i, QAbstractItemView::EnsureVisible);
        openRow(i.row());
    });
    reminder = new ReminderView(this);
    content()->addWidget(promoCodeList, 1);
    content()->addWidget(reminder);
    fillHeight();
    m_follow = CustomerServices::getInstance()->customerPromoCodeList.addNotifier(
        [this]() { showRows(); });
    // Shows codes loaded before this view existed, since the notifier reports later changes only.
    showRows();
}

void MyPromoView::showRows()
{
    m_model->clear();
    for (const QJsonValue& v : CustomerServices::getInstance()->customerPromoCodeList.value()) {
        const QJsonObject o = v.toObject();
        const auto t = [&o](QStringView key) { return StringUtil::valueText(o.value(key)); };
        auto* item = new QStandardItem;
        item->setData(t(u"title"), NumberedRowRenderer::TitleRole);
        item->setData(QStringList{t(u"promocode"), t(u"end_date")}, NumberedRowRenderer::LinesRole);
        // Only the text "0" marks a code expired.
        const QJsonValue active = o.value(u"active");
        // The JSON type matters: "0" as a string gives the tag, while the number 0, false or a
        // missing field leave it empty, and the renderer then draws none.
        item->setData(active.isString() && active.toString() == u"0"_s ? u"EXPIRED"_s : QString(),
                      NumberedRowRenderer::TagRole);
        m_model->appendRow(item);
    }
}

void MyPromoView::openRow(int row)
{
    // The row comes from the service's list as it is now, not from the model, so the index is
    // checked against that list.
    const QJsonArray rows = CustomerServices::getInstance()->customerPromoCodeList.value();
    if (row < 0 || row >= rows.size())
        return;
    // No pointer is kept here: a new dialog is made for each call.
    auto* dialog = new PromoDialog(PopUpContainer::rootContainer());
    dialog->setDropOnClose(true);
    dialog->openDialog(StringUtil::valueText(rows.at(row).toObject().value(u"promocode")));
}

void MyPromoView::notice(const QString& text, int timeOut)
{
    reminder->setTimeOut(timeOut);
    reminder->setText(text);
}

void MyPromoView::init()
{
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    // With nobody signed in there is no request and no notice, and the rows stay as they are.
    if (!customer)
        return;
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    auto* service = m_request.start<CustomerServices>(
        u"HTTPCustomerPromoHistoryCompleted"_s,
        [this](CustomerServices& s, const Event&) {
            // This request has its own service object; the copy to the shared instance is what
            // makes m_follow refill the list.
            CustomerServices::getInstance()->customerPromoCodeList = s.customerPromoCodeList.value();
            notice(QString(), ReminderView::INDETERMINATE);
        },
        [this]() {
            notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
        });
    service->getCustomerPromoCodeList(
        {{u"customer_id"_s, customer->customer_id.value().toString()}});
}
