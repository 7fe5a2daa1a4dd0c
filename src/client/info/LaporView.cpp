/*
 * Runs the report channel, where one parameter string feeds both an embedded form and a table.
 * getDataLaporan() splits the string and requestTable() asks for the table; its answer may start a
 * second request for the report list and, on a full load, loads the form. One timer drives both
 * the scrolling of the archive and the periodic reload. It runs only for animated answers and
 * while the view is visible, so clearData(), restartScrolling() and the show and hide events all
 * have a hand in it.
 */
#include "client/info/LaporView.h"

#include "client/info/FormRegistrasiView.h"
#include "client/info/InfoActions.h"
#include "client/info/InfoRequest.h"
#include "client/info/InfoStepScroller.h"
#include "client/info/InfoTableAnswer.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoTableView.h"
#include "client/info/InfoValues.h"
#include "client/info/LaporViewDetail.h"
#include "client/views/ReminderView.h"
#include "foundation/event/DataGridCellClickedEvent.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ProductServices.h"

#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Two request objects, because the report list is asked for while the table's answer is being
// handled, and requestTable() cancels the list without touching the table request.
LaporView::LaporView(QWidget* parent)
    : InfoView(parent), m_request(new InfoRequest(this)), m_reports(new InfoRequest(this)),
      m_timer(new QTimer(this))
{
    setObjectName(u"laporView"_s);
    setBackgroundColor(QColor::fromRgb(InfoTableAnswer::DEFAULT_BACKGROUND));
    // The captions depend on the application id; without application data the second pair is used.
    const bool qe = AppsServices::getInstance()->apps &&
                    AppsServices::getInstance()->apps->apps_id == u"com.quorvane.kavro.qe"_s;
    tabViewType = new QTabBar(this);
    tabViewType->setObjectName(u"tabViewType"_s);
    tabViewType->addTab(qe ? u"Lapor"_s : u"Kritik & Saran"_s);
    tabViewType->addTab(qe ? u"Lihat Laporan"_s : u"Arsip"_s);
    tabViewType->setExpanding(false);
    tabViewType->setStyleSheet(
        u"QTabBar::tab { color: white; background: rgba(0,0,0,77); padding: 8px 24px; margin-right: 4px }"
        " QTabBar::tab:selected { background: rgba(0,0,0,153) }"_s);
    content()->addWidget(tabViewType);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"containerInputLapor"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(u"QScrollArea { background: transparent }"_s);
    containerInputLapor = scroll;
    formRegistrasi = new FormRegistrasiView(scroll);
    formRegistrasi->setHeaderShown(false);
    formRegistrasi->reminder()->hide();
    scroll->setWidget(formRegistrasi);
    content()->addWidget(containerInputLapor, 1);

    containerListLaporan = new QWidget(this);
    containerListLaporan->setObjectName(u"containerListLaporan"_s);
    auto* list = new QVBoxLayout(containerListLaporan);
    list->setContentsMargins(0, 0, 0, 0);
    tableTitle = new QLabel(containerListLaporan);
    tableFooter = new QLabel(containerListLaporan);
    for (QLabel* l : {tableTitle, tableFooter}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(u"color: white; background: transparent"_s);
        l->hide();
    }
    tableTitle->setObjectName(u"tableTitle"_s);
    tableFooter->setObjectName(u"tableFooter"_s);
    datagridControl = new InfoTableView(containerListLaporan);
    list->addWidget(tableTitle);
    list->addWidget(datagridControl, 1);
    list->addWidget(tableFooter);
    content()->addWidget(containerListLaporan, 1);
    containerListLaporan->hide();

    m_timer->setInterval(InfoStepScroller::TICK_MS);
    connect(m_timer, &QTimer::timeout, this, &LaporView::tick);
    // Connected after the tabs are added, since the first addTab() already changes the current
    // index and setTab() needs the containers built in between.
    connect(tabViewType, &QTabBar::currentChanged, this, &LaporView::setTab);
    datagridControl->addEventListener(DataGridCellClickedEvent::onCellClicked, this,
                                      &LaporView::onCellClicked);
}

void LaporView::setData(const QString& param)
{
    m_lastParam = param;
}

void LaporView::getDataLaporan(const QString& param, bool showProgress)
{
    // A parameter without "type_form" counts as the table part alone: "abc" becomes "null&abc", so
    // the form gets "null" and the table "abc". "type_form=3&id=7" is split as it stands into form
    // part "type_form=3" and table part "id=7". With no "&" there is no table part, and the
    // request goes out without addParam.
    const QString text = param.contains("type_form"_L1)
                             ? param
                             : u"null&"_s + (param.isNull() ? u"null"_s : param);
    m_params = text.split(u'&');
    m_hasTablePart = m_params.size() > 1;
    m_tablePart = m_hasTablePart ? m_params.at(1) : QString();
    m_lastParam = m_tablePart;
    if (showProgress)
        showWaiting();
    requestTable(true);
}

void LaporView::requestTable(bool reloadForm)
{
    FieldMap fields;
    if (m_hasTablePart)
        fields.insert(u"addParam"_s, m_tablePart);
    // A report list still on its way belongs to the previous table, and its rows would replace
    // those of the newer answer.
    m_reports->cancel();
    m_request->send<ProductServices>(
        [fields](ProductServices& s) { s.getTableData(fields); },
        ProductServices::TABLE_DATA_COMPLETED,
        [this, reloadForm](const QJsonValue& answer) {
            clearNotice();
            onAnswer(answer.toObject(), reloadForm);
        },
        [this] { showRequestError(); });
}

void LaporView::onAnswer(const QJsonObject& answer, bool reloadForm)
{
    // Must come before restartScrolling(), because clearing also stops the timer.
    clearData();
    InfoTableAnswer::apply({this, datagridControl, tableTitle, tableFooter}, answer);
    const QList<QJsonObject> rows = InfoTableAnswer::rows(answer);
    m_animation = InfoTableAnswer::animated(answer);
    if (m_animation)
        restartScrolling();
    // The presence of url decides here, not its text. The rows set just below stay until the
    // report list answers and replaces them; if that request fails, they remain.
    if (answer.contains("url"_L1))
        getDataLapor(InfoValues::text(answer.value("url"_L1)));
    datagridControl->tableModel()->setRows(rows);
    // The periodic refresh brings the archive up to date; what the user typed stays.
    if (reloadForm) {
        formRegistrasi->show();
        formRegistrasi->getDataForm(m_params.value(0, u"null"_s));
    }
}

void LaporView::getDataLapor(const QString&)
{
    m_reports->send<ProductServices>(
        [](ProductServices& s) { s.getListLapor(); }, ProductServices::LIST_LAPORAN_COMPLETED,
        [this](const QJsonValue& answer) {
            clearNotice();
            datagridControl->tableModel()->setRows(InfoTableAnswer::reportRows(answer));
        },
        [this] { clearNotice(); });
}

void LaporView::clearData()
{
    datagridControl->tableModel()->clearRows();
    m_timer->stop();
}

void LaporView::restartScrolling()
{
    m_counter = 0;
    datagridControl->scroller()->toTop();
    // Stopping first makes the next tick come a full interval later. In a hidden view the timer
    // stays off, and showEvent() starts it.
    m_timer->stop();
    if (m_animation && isVisible())
        m_timer->start();
}

void LaporView::setTab(int index)
{
    // When called from code, this emits currentChanged and enters setTab() again. The inner call
    // finds the index already equal, so it goes no deeper, and the outer call then repeats the
    // same settings without harm.
    if (tabViewType->currentIndex() != index)
        tabViewType->setCurrentIndex(index);
    const bool archive = index == 1;
    containerInputLapor->setVisible(!archive);
    containerListLaporan->setVisible(archive);
    if (archive) {
        InfoActions::setControlBarShown(false);
        InfoActions::closeKeyboard();
    }
    restartScrolling();
}

void LaporView::tick()
{
    // The table moves only while the archive is shown, but the count towards the reload goes on
    // under either tab.
    if (tabViewType->currentIndex() != 0)
        datagridControl->scroller()->stepBoard();
    // The comparison is strict, so 12 ticks pass and the 13th reloads: 13 times 5 s gives 65 s.
    // Passing false keeps the form as typed.
    if (++m_counter > REFRESH_TICKS) {
        m_counter = 0;
        requestTable(false);
    }
}

void LaporView::onCellClicked(const DataGridCellClickedEvent& event)
{
    const QJsonObject row = event.dataRow.toObject();
    // A row's own action takes precedence; the detail pop-up is tried only when runRowAction()
    // reports false.
    if (InfoActions::runRowAction(row))
        return;
    if (InfoValues::text(row.value("action"_L1)) == "View"_L1) {
        QWidget* root = PopUpContainer::rootContainer();
        auto* detail = new LaporViewDetail(root);
        // The pop-up is filled with the report and its replies before it opens. lastDetail is a
        // QPointer, so it turns null once the pop-up is deleted.
        detail->setData(row);
        for (const QJsonValue& reply : row.value("reply_list"_L1).toArray())
            detail->addReply(reply.toObject());
        detail->open(root, false);
        lastDetail = detail;
    }
}

void LaporView::showEvent(QShowEvent* event)
{
    InfoView::showEvent(event);
    // A timer already running is left alone, since start() would begin its interval again. The
    // tick count carries on from where hiding left it.
    if (m_animation && !m_timer->isActive())
        m_timer->start();
}

void LaporView::hideEvent(QHideEvent* event)
{
    // A hidden channel neither scrolls nor reloads.
    m_timer->stop();
    InfoView::hideEvent(event);
}
