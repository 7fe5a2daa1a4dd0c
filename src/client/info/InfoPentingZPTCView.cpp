/*
 * Shows a table of offices and their telephone numbers and starts a call or message from its icon
 * cells. getListInfo() sends the request, rowsOf() flattens the answer into one row per number,
 * and the table model takes those rows. A click comes back as an event carrying the whole row,
 * from which onCellClicked() reads the number.
 */
#include "client/info/InfoPentingZPTCView.h"

#include "client/info/InfoLinks.h"
#include "client/info/InfoRequest.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoTableView.h"
#include "client/info/InfoValues.h"
#include "foundation/event/DataGridCellClickedEvent.h"
#include "foundation/services/ProductServices.h"

#include <QJsonArray>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

InfoPentingZPTCView::InfoPentingZPTCView(QWidget* parent)
    : InfoView(parent), m_request(new InfoRequest(this))
{
    setObjectName(u"infoPentingView"_s);
    setBackgroundColor(QColor(0x20, 0x20, 0x28));
    tableInfo = new InfoTableView(this);
    tableInfo->setObjectName(u"tableInfo"_s);
    InfoTableView::GridStyle style;
    style.selectionColor = QColor(0x77, 0x77, 0x77);
    tableInfo->setGridStyle(style);
    using Cell = InfoTableColumn::Cell;
    // The keys must match the ones rowsOf() writes, and the two action keys also those
    // onCellClicked() compares.
    tableInfo->setColumns({InfoTableColumn::of(Cell::Plain, u"title"_s, u"Instansi"_s),
                           InfoTableColumn::of(Cell::Plain, u"telp"_s, u"Telepon"_s),
                           InfoTableColumn::of(Cell::Icon, u"actionCall"_s, u"Call"_s, 0.1),
                           InfoTableColumn::of(Cell::Icon, u"actionSMS"_s, u"SMS"_s, 0.1)},
                          qMax(width(), 1280));
    content()->addWidget(tableInfo, 1);
    tableInfo->addEventListener(DataGridCellClickedEvent::onCellClicked, this,
                                &InfoPentingZPTCView::onCellClicked);
}

// An office with two numbers gives two rows, the name in the first and an empty title in the
// second; an office without numbers gives none. A number whose flag is not one gets an empty icon
// cell, for which InfoCellDelegate reports no click. "rowType" is the key its isSubsection()
// reads.
QList<QJsonObject> InfoPentingZPTCView::rowsOf(const QJsonValue& answer)
{
    QList<QJsonObject> rows;
    for (const QJsonValue& e : answer.toArray()) {
        const QJsonObject office = e.toObject();
        bool first = true;
        for (const QJsonValue& n : office.value("telp_penting"_L1).toArray()) {
            const QJsonObject number = n.toObject();
            rows.append(QJsonObject{
                {u"title"_s, first ? InfoValues::text(office.value("nama_penting"_L1)) : QString()},
                {u"telp"_s, number.value("no"_L1)},
                {u"actionCall"_s, InfoValues::isOne(number.value("enable_call"_L1)) ? CALL_ICON : QString()},
                {u"actionSMS"_s, InfoValues::isOne(number.value("enable_sms"_L1)) ? SMS_ICON : QString()},
                {u"rowType"_s, office.value("tipe"_L1)}});
            first = false;
        }
    }
    return rows;
}

// A new call drops the answer still awaited from the one before, since InfoRequest runs one
// request at a time.
void InfoPentingZPTCView::getListInfo(const QString& param)
{
    m_lastParam = param;
    showWaiting();
    const FieldMap fields{{u"addParam"_s, param.isNull() ? QString(u""_s) : param}};
    m_request->send<ProductServices>(
        [fields](ProductServices& s) { s.getInfoPentingZPTC(fields); },
        ProductServices::INFO_PENTING_COMPLETED,
        [this](const QJsonValue& answer) {
            clearNotice();
            tableInfo->tableModel()->setRows(rowsOf(answer));
            // Scrolls on the next turn of the event loop, after the current handling of the new
            // rows has finished; with tableInfo as context it is skipped if the table is gone.
            QTimer::singleShot(0, tableInfo, [this] { tableInfo->scrollToTop(); });
        },
        [this] { showRequestError(); });
}

void InfoPentingZPTCView::clearData()
{
    tableInfo->tableModel()->clearRows();
}

// The clicked cell holds a picture's address, so the number is taken from the row's "telp" and the
// field only decides between call and message.
void InfoPentingZPTCView::onCellClicked(const DataGridCellClickedEvent& event)
{
    const QJsonObject row = event.dataRow.toObject();
    if (!row.contains("telp"_L1))
        return;
    const QString number = InfoValues::text(row.value("telp"_L1));
    if (event.cellField == u"actionCall"_s)
        InfoLinks::callPhone(number);
    else if (event.cellField == u"actionSMS"_s)
        InfoLinks::sendSms(number);
}
