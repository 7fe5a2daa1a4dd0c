/*
 * Loads a table whose look and rows come in one server answer. getTableContents() sends the
 * request; onAnswer() empties the old table, applies the description, sets the rows and starts the
 * step scrolling if asked. An answer with a "url" key also starts a second request, whose reports
 * later replace the rows. Clicks on a cell are passed on with their whole row.
 */
#include "client/info/DataGridView.h"

#include "client/info/InfoActions.h"
#include "client/info/InfoRequest.h"
#include "client/info/InfoStepScroller.h"
#include "client/info/InfoTableAnswer.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoTableView.h"
#include "client/info/InfoValues.h"
#include "foundation/event/DataGridCellClickedEvent.h"
#include "foundation/services/ProductServices.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QLabel* tableLine(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Plain text shows any markup in the line as ordinary characters.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setStyleSheet(u"color: white; background: transparent"_s);
    l->hide();
    return l;
}
} // namespace

DataGridView::DataGridView(QWidget* parent)
    : InfoView(parent), m_request(new InfoRequest(this)), m_reports(new InfoRequest(this))
{
    setObjectName(u"datagridView"_s);
    setBackgroundColor(QColor::fromRgb(InfoTableAnswer::DEFAULT_BACKGROUND));
    tableTitle = tableLine(u"tableTitle"_s, this);
    datagridControl = new InfoTableView(this);
    tableFooter = tableLine(u"tableFooter"_s, this);
    content()->addWidget(tableTitle);
    content()->addWidget(datagridControl, 1);
    content()->addWidget(tableFooter);
    datagridControl->addEventListener(DataGridCellClickedEvent::onCellClicked, this,
                                      &DataGridView::onCellClicked);
    // The scroller is both sender and receiver: its own tick drives stepTable(), the step chosen
    // for this kind of table.
    connect(datagridControl->scroller(), &InfoStepScroller::ticked, datagridControl->scroller(),
            &InfoStepScroller::stepTable);
}

void DataGridView::getTableContents(const QString& param, bool showProgress)
{
    // Loading the same parameter again keeps the old table until the answer arrives. m_hasParam
    // marks the first call, where an empty parameter would otherwise equal the initial m_lastParam
    // and skip the blanking.
    if (!m_hasParam || param != m_lastParam)
        InfoTableAnswer::blank({this, datagridControl, tableTitle, tableFooter});
    m_hasParam = true;
    m_lastParam = param;
    if (showProgress)
        showWaiting();
    // Reports still on their way belong to the earlier table and would overwrite the rows of the
    // new one.
    m_reports->cancel();
    const FieldMap fields{{u"addParam"_s, param}};
    m_request->send<ProductServices>(
        [fields](ProductServices& s) { s.getTableData(fields); },
        ProductServices::TABLE_DATA_COMPLETED,
        [this](const QJsonValue& answer) {
            clearNotice();
            onAnswer(answer.toObject());
        },
        [this] { showRequestError(); });
}

void DataGridView::clearData()
{
    datagridControl->tableModel()->clearRows();
    datagridControl->scroller()->stop();
}

void DataGridView::onAnswer(const QJsonObject& answer)
{
    clearData();
    InfoTableAnswer::apply({this, datagridControl, tableTitle, tableFooter}, answer);
    const QList<QJsonObject> rows = InfoTableAnswer::rows(answer);
    m_animation = InfoTableAnswer::animated(answer);
    // Only the presence of the key counts. The answer's own rows are still set below.
    if (answer.contains("url"_L1))
        getDataTable(InfoValues::text(answer.value("url"_L1)));
    datagridControl->tableModel()->setRows(rows);
    // Starts after the rows are in, since clearData() stopped the scroller above.
    if (m_animation)
        datagridControl->scroller()->start();
}

void DataGridView::getDataTable(const QString&)
{
    // A request object of its own lets getTableContents() cancel the reports separately from the
    // table request.
    m_reports->send<ProductServices>(
        [](ProductServices& s) { s.getListLapor(); }, ProductServices::LIST_LAPORAN_COMPLETED,
        [this](const QJsonValue& answer) {
            clearNotice();
            // Replaces the rows alone; the title, footer and colours of the first answer stay.
            datagridControl->tableModel()->setRows(InfoTableAnswer::reportRows(answer));
        },
        [this] { showRequestError(); });
}

void DataGridView::onCellClicked(const DataGridCellClickedEvent& event)
{
    InfoActions::runRowAction(event.dataRow.toObject());
}
