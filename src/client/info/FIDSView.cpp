/*
 * Shows departures and arrivals as two tables under two tabs, one visible at a time. getFIDS()
 * loads both from one answer, and startScrolling() then sends them to the top and restarts the
 * tick count. A single timer moves the visible table on and, after enough ticks, loads the same
 * airport code again. It runs only while the board is visible; m_running remembers that it should
 * resume on the next show.
 */
#include "client/info/FIDSView.h"

#include "client/info/InfoActions.h"
#include "client/info/InfoRequest.h"
#include "client/info/InfoStepScroller.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoTableView.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ProductServices.h"

#include <QJsonArray>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
using Cell = InfoTableColumn::Cell;

// Turns the server's flights into rows whose keys match the table columns. A field missing from a
// flight leaves its key out of the row, because a QJsonObject does not store undefined values.
QList<QJsonObject> flights(const QJsonValue& list, bool departure)
{
    QList<QJsonObject> rows;
    for (const QJsonValue& v : list.toArray()) {
        const QJsonObject f = v.toObject();
        QJsonObject row{{u"maskapai"_s, f.value("airline"_L1)},
                        {u"thumbnail"_s, f.value("airlinethumbnail"_L1)},
                        {u"flight"_s, f.value("flightnumber"_L1)},
                        {u"jam"_s, f.value("schedule_time"_L1)},
                        {u"status"_s, f.value("status"_L1)},
                        {u"action"_s, u"buy"_s}};
        // Each table has a column for just one end of the flight: departures read "tujuan",
        // arrivals "dari".
        if (departure)
            row.insert(u"tujuan"_s, f.value("destination"_L1));
        else
            row.insert(u"dari"_s, f.value("origin"_L1));
        rows.append(row);
    }
    return rows;
}
} // namespace

FIDSView::FIDSView(QWidget* parent)
    : InfoView(parent), m_request(new InfoRequest(this)), m_timer(new QTimer(this))
{
    setObjectName(u"fidsView"_s);
    setBackgroundColor(QColor(0x10, 0x18, 0x30));
    tabFIDSType = new QTabBar(this);
    tabFIDSType->setObjectName(u"tabFIDSType"_s);
    // The tabs are added without text, as setTabTitles() fills them by index. Index 0 is
    // departures and 1 arrivals, which tick() and setTab() rely on.
    tabFIDSType->addTab(QString());
    tabFIDSType->addTab(QString());
    setTabTitles();
    tabFIDSType->setStyleSheet(
        u"QTabBar::tab { color: white; background: rgba(0,0,0,77); border: 1px solid #555;"
        " padding: 8px 24px; margin-right: 4px } QTabBar::tab:selected { background: rgba(0,0,0,153) }"_s);
    content()->addWidget(tabFIDSType);

    // With no app record this is false and the usual columns apply. For this one app id the status
    // column gets a width of its own and the button column is left out.
    const bool lumbra = AppsServices::getInstance()->apps &&
                        AppsServices::getInstance()->apps->apps_id == u"com.quorvane.kavro.lumbra"_s;
    for (bool departure : {true, false}) {
        auto* table = new InfoTableView(this);
        table->setObjectName(departure ? u"tableDeparture"_s : u"tableArrival"_s);
        InfoTableView::GridStyle style;
        style.selectionColor = departure ? QColor(0x77, 0x77, 0x77) : QColor(0x33, 0x33, 0x33);
        table->setGridStyle(style);
        const std::optional<double> statusWidth = lumbra ? std::optional<double>(0.35) : std::nullopt;
        QList<InfoTableColumn> columns{
            InfoTableColumn::of(Cell::Icon, u"thumbnail"_s, QString(), 0.08),
            InfoTableColumn::of(Cell::Plain, u"maskapai"_s, u"Airline"_s),
            InfoTableColumn::of(Cell::Plain, u"flight"_s, u"Flight"_s),
            InfoTableColumn::of(Cell::Plain, departure ? u"tujuan"_s : u"dari"_s,
                                departure ? u"Destination"_s : u"Origin"_s),
            InfoTableColumn::of(Cell::Plain, u"jam"_s, u"Time"_s),
            InfoTableColumn::of(Cell::Status, u"status"_s, u"Status"_s, statusWidth)};
        if (!lumbra)
            columns.append(InfoTableColumn::of(Cell::Button, u"action"_s, QString(), 0.1));
        // Sized again from the board's own width whenever the host sizes it.
        table->setColumns(columns, width());
        content()->addWidget(table, 1);
        (departure ? tableDeparture : tableArrival) = table;
    }
    // A hidden widget takes no room in the layout, so the visible table gets the whole height;
    // departures match the initial tab 0.
    tableArrival->hide();
    m_timer->setInterval(InfoStepScroller::TICK_MS);
    connect(m_timer, &QTimer::timeout, this, &FIDSView::tick);
    // Connected last on purpose: adding the first tab already emits currentChanged, and setTab()
    // would then use tables that do not exist yet.
    connect(tabFIDSType, &QTabBar::currentChanged, this, &FIDSView::setTab);
}

void FIDSView::setTabTitles()
{
    tabFIDSType->setTabText(0, InfoActions::text(u"departure"_s));
    tabFIDSType->setTabText(1, InfoActions::text(u"arrival"_s));
}

void FIDSView::getFIDS(const QString& airportCode, bool showProgress)
{
    // Kept for the reload in tick(), which has no code of its own.
    m_code = airportCode;
    if (showProgress)
        showWaiting();
    const FieldMap fields{{u"airportcode"_s, airportCode}};
    m_request->send<ProductServices>(
        [fields](ProductServices& s) { s.getAirportFIDS(fields); },
        ProductServices::AIRPORT_FIDS_COMPLETED,
        [this](const QJsonValue& answer) {
            clearNotice();
            onAnswer(answer.toObject());
        },
        [this] { showRequestError(); });
}

void FIDSView::clearData()
{
    tableDeparture->tableModel()->clearRows();
    tableArrival->tableModel()->clearRows();
}

void FIDSView::onAnswer(const QJsonObject& answer)
{
    clearData();
    tableDeparture->tableModel()->setRows(flights(answer.value("departure"_L1), true));
    tableArrival->tableModel()->setRows(flights(answer.value("arrival"_L1), false));
    // Each answer starts the scrolling from the top and also resets the count, so the next reload
    // is measured from the answer.
    startScrolling();
}

void FIDSView::startScrolling()
{
    m_counter = 0;
    tableDeparture->scroller()->toTop();
    tableArrival->scroller()->toTop();
    // Set even while the board is hidden, so that showEvent() can start the timer later.
    m_running = true;
    m_timer->stop();
    if (isVisible())
        m_timer->start();
}

void FIDSView::tick()
{
    // The titles are looked up again on each tick, so a changed text appears without reopening the
    // board.
    setTabTitles();
    InfoTableView* shown = tabFIDSType->currentIndex() == 0 ? tableDeparture : tableArrival;
    shown->scroller()->stepBoard();
    // The count is raised before the comparison, so the reload comes one tick after REFRESH_TICKS:
    // a limit of 10 would reload on the 11th.
    if (++m_counter > REFRESH_TICKS) {
        // Reset now and not just on the answer, so a failed request is followed by another after a
        // full round.
        m_counter = 0;
        getFIDS(m_code, false);
    }
}

void FIDSView::setTab(int index)
{
    // Changing the index emits currentChanged and calls setTab() again with the same index; this
    // test ends that loop.
    if (tabFIDSType->currentIndex() != index)
        tabFIDSType->setCurrentIndex(index);
    // Any index other than 1 shows the departures, so exactly one table is visible.
    tableArrival->setVisible(index == 1);
    tableDeparture->setVisible(index != 1);
    startScrolling();
}

void FIDSView::showEvent(QShowEvent* event)
{
    InfoView::showEvent(event);
    // Does nothing before the first answer or tab change. The check on the timer avoids restarting
    // an interval that is already running.
    if (m_running && !m_timer->isActive())
        m_timer->start();
}

void FIDSView::resizeEvent(QResizeEvent* event)
{
    InfoView::resizeEvent(event);
    // Both tables are fitted to the board's width, so the hidden one already has the right columns
    // when its tab is chosen.
    for (InfoTableView* table : {tableDeparture, tableArrival})
        table->fitColumns(width());
}

// m_running and the tick count are left alone, so the next show carries on from here.
void FIDSView::hideEvent(QHideEvent* event)
{
    // A hidden board neither scrolls nor reloads.
    m_timer->stop();
    InfoView::hideEvent(event);
}
