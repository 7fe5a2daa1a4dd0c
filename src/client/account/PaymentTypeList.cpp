/*
 * Shows the payment types held by the shared CustomerServices and tells its host which one is
 * selected. The view keeps no types of its own: it rebuilds its rows when the service's property
 * changes, and a selected row number is looked up in that property again.
 */
#include "client/account/PaymentTypeList.h"

#include "client/account/ItemTickRenderer.h"
#include "foundation/services/CustomerServices.h"

#include <QStandardItemModel>

PaymentTypeList::PaymentTypeList(QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("paymentTypeList"));
    m_model = new QStandardItemModel(this);
    setModel(m_model);
    setItemDelegate(new ItemTickRenderer(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMinimumHeight(180);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // The notifier runs on later changes only, so the rows for types already held are filled by
    // the call below. m_follow keeps the registration and ends it with this view.
    m_follow = CustomerServices::getInstance()->paymentTypeList.addNotifier([this]() { showRows(); });
    showRows();
    // This follows setModel, which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this]() {
        if (const PaymentTypePtr t = chosen())
            Q_EMIT typeChosen(t->type_id.value());
    });
}

bool PaymentTypeList::load()
{
    CustomerServices* service = CustomerServices::getInstance();
    if (!service->paymentTypeList.value().isEmpty())
        return true;
    service->addEventListener(
        QStringLiteral("HTTPPaymentTypeListCompleted"),
        [this](const Event&) { Q_EMIT loaded(); }, this);
    // The service reports every failure by one event: one while it holds no types is taken
    // as the list's, so a waiting line ends; a later answer still fills the list.
    service->addEventListener(
        RequestingService::HTTP_ERROR,
        [this](const Event&) {
            if (CustomerServices::getInstance()->paymentTypeList.value().isEmpty())
                Q_EMIT loadFailed();
        },
        this);
    service->getPaymentTypeList();
    return false;
}

void PaymentTypeList::showRows()
{
    m_model->clear();
    // A null record still gets a row, with empty text, so row n stays type n as chosen expects.
    for (const PaymentTypePtr& t : CustomerServices::getInstance()->paymentTypeList.value())
        m_model->appendRow(new QStandardItem(t ? t->payment_name.value().toString() : QString()));
}

PaymentTypePtr PaymentTypeList::chosen() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    const RecordList<PaymentType> types = CustomerServices::getInstance()->paymentTypeList.value();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    // No selection gives -1 and so null, as does a row beyond the current types.
    return row >= 0 && row < types.size() ? types.at(row) : nullptr;
}

void PaymentTypeList::choose(int row)
{
    // Selecting through the current index also emits typeChosen, as a click does; a row out of
    // range is ignored.
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, 0));
}
