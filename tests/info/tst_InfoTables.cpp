#include "InfoTestSupport.h"

#include "client/info/AntrianView.h"
#include "client/info/DataGridView.h"
#include "client/info/FIDSView.h"
#include "client/info/FormRegistrasiView.h"
#include "client/info/InboxView.h"
#include "client/info/InfoCellDelegate.h"
#include "client/info/InfoLinks.h"
#include "client/info/InfoPentingZPTCView.h"
#include "client/info/InfoStepScroller.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoTableView.h"
#include "client/info/LaporView.h"
#include "client/info/LaporViewDetail.h"
#include "client/views/ReminderView.h"
#include "foundation/model/Apps.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ProductServices.h"
#include "LayoutCheck.h"
#include "ReviewShot.h"
#include "StandinFixture.h"

#include <limits>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString LISTDATA = u"/api108/v2/services/get_listdata"_s;
const QString REPORTS = u"/api108/v2/aduan/customer_list"_s;
const QString FIDS = u"/api108/v2/services/fids"_s;
const QString NUMBERS = u"/api108/v2/services/infopenting_zptc"_s;
const QString QUEUE = u"/api108/v2/feature/list_wahana"_s;

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson();
}

// A table of n rows, each 40 pixels high, in a view that shows about five.
std::unique_ptr<InfoTableView> tallTable(int rows)
{
    auto table = std::make_unique<InfoTableView>();
    table->setFontSize(14); // rows of 40 pixels
    // With a height of 240 less the header, about five rows of 40 pixels fit. Twenty rows make 800
    // pixels and must scroll; two rows make 80 and must not.
    table->resize(400, 240);
    table->setColumns({InfoTableColumn::of(InfoTableColumn::Cell::Plain, u"a"_s, u"A"_s)}, 400);
    QList<QJsonObject> data;
    for (int i = 0; i < rows; ++i)
        data.append(QJsonObject{{u"a"_s, QString::number(i)}});
    table->tableModel()->setRows(data);
    // Callers read the scroll bar's maximum directly after this function returns, and Qt works out
    // that range when the view is laid out, so the table is shown here first.
    table->show();
    return table;
}
} // namespace

// Qt Test takes the private slots as tests in the order of declaration. The names ending in _data
// fill the rows of the test they are named after, and initTestCase, init and cleanup are the
// framework's hooks, so renaming any of these changes what runs.
class TestInfoTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void columnsAndColours();
    void contentCells_data();
    void contentCells();
    void valuesOutsideTheirRanges();
    void statusColours_data();
    void statusColours();
    void cellClicksOpenOnlyCheckedAddresses_data();
    void cellClicksOpenOnlyCheckedAddresses();
    void tableStepRule();
    void boardStepRule();
    void gridLoadsAndKeepsOrBlanks();
    void gridRowActionsAndReports();
    void eachViewTakesOnlyItsOwnAnswer();
    void reportChannelKeepsTypedTextAcrossRefresh();
    void reportChannelParameterAndDetail_data();
    void reportChannelParameterAndDetail();
    void inbox();
    void flightBoard();
    void boardColumnsFollowItsSize();
    void importantNumbers();
    void importantNumbersOfTheCatalogue();
    void queueBoard();
    void iconsOfSeveralColumns();
    void reviewShots();

private:
    // Lives from init to cleanup. The views in the tests are mostly locals, so they are gone
    // before the server is.
    std::unique_ptr<StandinFixture> m_standin;
    ShellCalls m_shell;
    // Addresses that a click would have handed to the desktop, in the order of the clicks.
    QList<QUrl> m_opened;
    // How often a row action asked for the purchase page.
    int m_purchases = 0;
};

void TestInfoTables::initTestCase()
{
    // Set once, through a static function, for all scrollers of the run. boardStepRule waits at
    // most 500 ms for a tick, and the step tests compare positions straight after a step, so both
    // depend on this timing.
    InfoStepScroller::setTiming(40, 0);
}

void TestInfoTables::init()
{
    // A new server for each run drops the answers, behaviours and request records of the one
    // before. Tests that compare request counts or take the first request rely on that.
    m_standin = std::make_unique<StandinFixture>();
    m_shell.clear();
    m_shell.install();
    m_opened.clear();
    m_purchases = 0;
    // Returning true reports the address as opened, while nothing leaves the test process.
    InfoLinks::setOpener([this](const QUrl& u) {
        m_opened.append(u);
        return true;
    });
    InfoActions::Handlers h;
    // Only the purchase handler is filled in here; the row actions for web pages are read from the
    // shell record.
    h.openPurchase = [this] { ++m_purchases; };
    InfoActions::setHandlers(h);
}

void TestInfoTables::cleanup()
{
    // The opener and the purchase handler hold a pointer to this object, and both are kept in
    // static state, so they are taken out after every run.
    InfoLinks::setOpener({});
    InfoActions::resetHandlers();
    // The application data sits in a singleton. Tests that choose an edition put their own there,
    // and without this reset the next test would build its views for that edition.
    AppsServices::getInstance()->apps.reset();
    m_standin.reset();
}

void TestInfoTables::columnsAndColours()
{
    DataGridView view;
    view.resize(600, 400);
    view.show();
    // Colours arrive as text in two notations: decimal, where 16711680 is 0xFF0000 and so red, and
    // hexadecimal with 0x. The four header entries cover a column with a width, a button, a link
    // and an HTML cell.
    m_standin->server().setAnswer(LISTDATA, json(QJsonObject{
        {u"backgroundColor"_s, u"16711680"_s},
        {u"fontColor"_s, u"0x00FF00"_s},
        {u"tableTitle"_s, u"Judul"_s},
        {u"header"_s, QJsonArray{QJsonObject{{u"key"_s, u"a"_s}, {u"title"_s, u"A"_s}, {u"width"_s, 0.5}},
                                 QJsonObject{{u"key"_s, u"b"_s}, {u"title"_s, u"B"_s}, {u"type"_s, u"button"_s}},
                                 QJsonObject{{u"key"_s, u"c"_s}, {u"type"_s, u"webview"_s}},
                                 QJsonObject{{u"key"_s, u"d"_s}, {u"type"_s, u"html"_s}}}},
        {u"data"_s, QJsonArray{QJsonObject{{u"a"_s, u"x"_s}, {u"b"_s, u"Beli"_s}},
                               QJsonObject{{u"a"_s, 2}, {u"backgroundColor"_s, u"0x0000FF"_s}}}}}));
    view.getTableContents(u"t1"_s);
    QVERIFY(waitUntil([&] { return view.datagridControl->tableModel()->rowCount() == 2; }));
    QCOMPARE(view.backgroundColor(), QColor(0xFF, 0, 0));
    QCOMPARE(view.datagridControl->gridStyle().textColor, QColor(0, 0xFF, 0));
    // The width 0.5 is a share of the view: 0.5 x 600 = 300 pixels.
    QCOMPARE(view.datagridControl->horizontalHeader()->sectionSize(0), 300);
    // The share is taken when the columns are set and not again on a resize, so the section stays
    // at 300 and does not become 450. The flight board behaves the other way, see
    // boardColumnsFollowItsSize.
    view.resize(900, 400);
    QCoreApplication::processEvents();
    QCOMPARE(view.datagridControl->horizontalHeader()->sectionSize(0), 300);
    const InfoTableModel* model = view.datagridControl->tableModel();
    QCOMPARE(model->column(1).cell, InfoTableColumn::Cell::Button);
    // Column "b" names no colours of its own, yet its button has a red ground and white text.
    QCOMPARE(model->column(1).bgColor, std::optional<QColor>(QColor(0xFF, 0, 0)));
    QCOMPARE(model->column(1).fontColor, std::optional<QColor>(QColor(Qt::white)));
    QCOMPARE(model->column(2).cell, InfoTableColumn::Cell::Link);
    QCOMPARE(model->column(3).cell, InfoTableColumn::Cell::Html);
    // The second row holds the number 2, not text; the model must still give something to show.
    QCOMPARE(model->index(1, 0).data().toString(), u"2"_s);
    // The answer has a title and no footer, and a label without text of its own is hidden.
    QVERIFY(!view.tableTitle->isHidden());
    QVERIFY(view.tableFooter->isHidden());

    // Colour text that is no number reads black; a title without alignment is centred again.
    m_standin->server().setAnswer(LISTDATA, json(QJsonObject{{u"backgroundColor"_s, u"merah"_s}}));
    // The same table is asked for again on purpose. Another parameter would turn the view black
    // before any answer, as gridLoadsAndKeepsOrBlanks shows, and the wait below would prove
    // nothing about the colour text.
    view.getTableContents(u"t1"_s);
    QVERIFY(waitUntil([&] { return view.backgroundColor() == QColor(Qt::black); }));
    QVERIFY(view.tableTitle->isHidden());
    QCOMPARE(view.tableTitle->alignment(), Qt::AlignCenter);
}

void TestInfoTables::contentCells_data()
{
    // One header entry and one cell value go in; the text shown, whether there is a value to act
    // on, the icon's address and whether the icon is drawn come out.
    QTest::addColumn<QJsonObject>("header");
    QTest::addColumn<QJsonValue>("cell");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("hasValue");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("showsIcon");

    const QJsonObject call{{u"key"_s, u"v"_s}, {u"type"_s, u"call"_s}, {u"showIcon"_s, u"2"_s}};
    QTest::newRow("call text") << call << QJsonValue(u"0215550101"_s) << "0215550101" << true
                               << InfoCellDelegate::CALL_ICON << true;
    // Without showIcon the column still knows its icon, here the address from iconUrl in place of
    // the type's own, but the icon is not drawn.
    QJsonObject noIcon = call;
    noIcon.remove(u"showIcon"_s);
    noIcon.insert(u"iconUrl"_s, u"http://x/i.png"_s);
    QTest::newRow("showIcon absent") << noIcon << QJsonValue(u"1"_s) << "1" << true << "http://x/i.png" << false;
    // A cell given as an object shows its title. With no "value" inside there is nothing to open,
    // so the icon stays hidden although showIcon asks for it.
    const QJsonObject content{{u"key"_s, u"v"_s}, {u"type"_s, u"content"_s}, {u"showIcon"_s, u"1"_s}};
    QTest::newRow("content without value")
        << content << QJsonValue(QJsonObject{{u"title"_s, u"Film"_s}}) << "Film" << false
        << InfoCellDelegate::CONTENT_ICON << false;
    // The column says "call", but the cell's object says "email": title, value and icon all follow
    // the object, while showIcon still comes from the column.
    QTest::newRow("object type wins")
        << call << QJsonValue(QJsonObject{{u"type"_s, u"email"_s}, {u"title"_s, u"Surat"_s}, {u"value"_s, u"a@b.co"_s}})
        << "Surat" << true << InfoCellDelegate::EMAIL_ICON << true;
    // A plain number in a column without a type becomes text and counts as a value; there is no
    // icon for it.
    QTest::newRow("no type") << QJsonObject{{u"key"_s, u"v"_s}} << QJsonValue(7) << "7" << true << "" << false;
}

void TestInfoTables::contentCells()
{
    QFETCH(QJsonObject, header);
    QFETCH(QJsonValue, cell);
    QFETCH(QString, title);
    QFETCH(bool, hasValue);
    QFETCH(QString, icon);
    QFETCH(bool, showsIcon);
    // The delegate keeps a pointer to the model, so the model is declared first and destroyed
    // last.
    InfoTableModel model;
    InfoCellDelegate cells(&model);
    // The row's key "v" has to match the key in the header, as the column finds its cell by that
    // name.
    const InfoCellDelegate::Content c =
        cells.content(InfoTableColumn::fromHeader(header), QJsonObject{{u"v"_s, cell}});
    QCOMPARE(c.title, title);
    QCOMPARE(c.value.has_value(), hasValue);
    QCOMPARE(c.icon, icon);
    QCOMPARE(c.showsIcon, showsIcon);
    // Without icon size the edge is 1.5 times the font size.
    cells.fontSize = 20;
    QCOMPARE(cells.iconEdge(InfoTableColumn::fromHeader(header)), 30);
}

// Sections, colours and sizes from the server beyond what they can be.
void TestInfoTables::valuesOutsideTheirRanges()
{
    // Converting a double that does not fit into an int is undefined in C++, so these numbers must
    // be bounded before they are converted. 1.6e76 reads as black and 1e300 stops at the largest
    // int. -16711936 does fit: as 32 bits it is 0xFF00FF00, and without the top byte that is the
    // green 0x00FF00.
    const InfoTableColumn c = InfoTableColumn::fromHeader(QJsonObject{
        {u"key"_s, u"a"_s}, {u"title"_s, u"A"_s}, {u"backgroundColor"_s, 1.6e76},
        {u"fontColor"_s, -16711936.0}, {u"iconSize"_s, 1e300}});
    QCOMPARE(c.bgColor, QColor(Qt::black));
    QCOMPARE(c.fontColor, QColor(0x00FF00));
    QCOMPARE(c.iconSize, std::numeric_limits<int>::max());
    InfoTableModel model;
    model.setColumns({c});
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"A"_s);
    // With one column, 0 is the only section. Both neighbours, -1 and 1, must give an invalid
    // QVariant and not reach into the column list.
    QVERIFY(!model.headerData(-1, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(1, Qt::Horizontal).isValid());
}

void TestInfoTables::statusColours_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("colour");
    // Letter case does not matter, but the whole text must match: "last call" is red in small
    // letters, while "Boarding soon" stays white although it begins with a known status.
    QTest::newRow("final call") << "status" << "FINAL CALL" << QColor(0xFF, 0, 0);
    QTest::newRow("last call") << "status" << "last call" << QColor(0xFF, 0, 0);
    QTest::newRow("boarding") << "status" << "BOARDING" << QColor(0xFF, 0xFF, 0);
    QTest::newRow("boarding soon") << "status" << "Boarding soon" << QColor(Qt::white);
    // The column's cell kind is Status in this row as well; the key "jam" alone keeps the text
    // white.
    QTest::newRow("other column") << "jam" << "boarding" << QColor(Qt::white);
}

void TestInfoTables::statusColours()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QColor, colour);
    QCOMPARE(InfoCellDelegate::statusColor(InfoTableColumn::of(InfoTableColumn::Cell::Status, key, {}), value),
             colour);
}

void TestInfoTables::cellClicksOpenOnlyCheckedAddresses_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("opened");
    // Brackets, spaces and hyphens are dropped from a number, so (021) 555-0101 is dialled as
    // 0215550101. A leading plus is kept, as the sms row below shows.
    QTest::newRow("call") << "call" << "(021) 555-0101" << "tel:0215550101";
    // An empty last column means that the click opens nothing. A number with anything like a query
    // behind it is refused whole; it is not cut down to the digits before the question mark.
    QTest::newRow("call with query") << "call" << "0215550101?body=x" << "";
    QTest::newRow("sms") << "sms" << "+62811000" << "sms:+62811000";
    QTest::newRow("sms with body") << "sms" << "0811&body=hi" << "";
    QTest::newRow("mail") << "email" << "rina@kota.example" << "mailto:rina@kota.example";
    // The same address without the part after the question mark is accepted in the row above, so
    // it is the added part that makes the difference.
    QTest::newRow("mail with attachment") << "email" << "rina@kota.example?attach=/etc/passwd" << "";
    QTest::newRow("link https") << "webview" << "https://kota.example/a" << "https://kota.example/a";
    // For links the scheme decides: https opens, javascript and file do not.
    QTest::newRow("link javascript") << "webview" << "javascript:alert(1)" << "";
    QTest::newRow("link file") << "webview" << "file:///etc/passwd" << "";
    // The value would do as a telephone number, but a text column has no click action.
    QTest::newRow("text") << "text" << "0215550101" << "";
}

void TestInfoTables::cellClicksOpenOnlyCheckedAddresses()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, opened);
    InfoTableView table;
    table.resize(400, 200);
    table.setColumns({InfoTableColumn::fromHeader(QJsonObject{{u"key"_s, u"v"_s}, {u"type"_s, type}})}, 400);
    table.tableModel()->setRows({QJsonObject{{u"v"_s, value}}});
    table.show();
    // The cell's rectangle is only meaningful once the window is up and the table laid out. It is
    // given in viewport coordinates, which is why the click goes to the viewport and not to the
    // table.
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QRect cell = table.visualRect(table.tableModel()->index(0, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    // init emptied the record, so an empty list here means that this click opened nothing.
    if (opened.isEmpty())
        QVERIFY(m_opened.isEmpty());
    else
        QCOMPARE(m_opened, QList<QUrl>{QUrl(opened)});
}

void TestInfoTables::tableStepRule()
{
    auto table = tallTable(20);
    InfoStepScroller* s = table->scroller();
    QCOMPARE(s->rowHeight(), 40);
    const int max = table->verticalScrollBar()->maximum();
    QVERIFY(max > 200);
    // Leaves 50 pixels to the end, less than the 120 of a full step of three rows.
    s->moveBy(max - 50);
    QCOMPARE(s->remaining(), 50);
    // Less than three rows left: that stretch and 20 pixels more, then the top.
    s->stepTable();
    // The step is 50 + 20 = 70 pixels, from max - 50 to max + 20. The scroller's own position may
    // run past the end, while the scroll bar stops at its maximum.
    QCOMPARE(s->position(), max + 20);
    QCOMPARE(table->verticalScrollBar()->value(), max);
    // From a position past the end the next step goes back to the top, and the one after that is a
    // full step again: 3 x 40 = 120.
    s->stepTable();
    QCOMPARE(s->position(), 0);
    s->stepTable();
    QCOMPARE(s->position(), 120);

    // A table that fits never moves.
    auto small = tallTable(2);
    small->scroller()->stepTable();
    QCOMPARE(small->scroller()->position(), 0);
}

void TestInfoTables::boardStepRule()
{
    auto table = tallTable(20);
    InfoStepScroller* s = table->scroller();
    const int max = table->verticalScrollBar()->maximum();
    s->moveBy(max - 50);
    s->stepBoard();
    // Unlike stepTable, the board's step is not shortened near the end: max - 50 + 120 = max + 70.
    QCOMPARE(s->position(), max + 70);
    s->stepBoard();
    QCOMPARE(s->position(), 0);

    // Rows that all fit move three rows once, then jump back.
    auto small = tallTable(2);
    small->scroller()->stepBoard();
    // Two rows take 80 pixels and fit, yet the position moves by the full 120. stepTable leaves
    // the same table at 0.
    QCOMPARE(small->scroller()->position(), 120);
    small->scroller()->stepBoard();
    QCOMPARE(small->scroller()->position(), 0);

    // The timer pauses while its view is hidden.
    s->start();
    QSignalSpy ticks(s, &InfoStepScroller::ticked);
    QVERIFY(ticks.wait(500));
    table->hide();
    // Cleared after hiding, so that a tick from the moment before is not counted against the
    // pause.
    ticks.clear();
    QTest::qWait(150);
    QCOMPARE(ticks.size(), 0);
    table->show();
    QVERIFY(ticks.wait(500));
}

void TestInfoTables::gridLoadsAndKeepsOrBlanks()
{
    DataGridView view;
    view.resize(800, 500);
    view.show();
    view.getTableContents(u"type_table_layanan"_s);
    // Read before any event is processed, so this is the text shown while the request is under
    // way; the wait below ends with the answer and the text is gone.
    QCOMPARE(view.reminder()->text(), u"Please wait..."_s);
    QVERIFY(waitUntil([&] { return view.datagridControl->tableModel()->rowCount() == 6; }));
    QCOMPARE(view.reminder()->text(), QString());
    QVERIFY(view.enableAnimation());
    // The rows have arrived and the answer asks for animation, so the scroller runs without a
    // further call.
    QVERIFY(view.datagridControl->scroller()->isRunning());
    QCOMPARE(view.tableTitle->text(), u"Layanan kota"_s);
    QCOMPARE(view.tableTitle->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // The same table again stays as it is until its answer; another one goes black at once.
    m_standin->server().setBehaviour(LISTDATA, StandinBehaviour{0, false, 300});
    view.getTableContents(u"type_table_layanan"_s);
    // No events have run since the call, so the five columns and the colour are still those of the
    // first answer.
    QCOMPARE(view.datagridControl->tableModel()->columnCount(), 5);
    QCOMPARE(view.backgroundColor(), QColor(0x1F, 0x2A, 0x44));
    // An empty reminder marks the end of the repeated load. Waiting for it keeps that load apart
    // from the next one.
    QVERIFY(waitUntil([&] { return view.reminder()->text().isEmpty(); }));
    view.getTableContents(u"lain"_s);
    QCOMPARE(view.backgroundColor(), QColor(Qt::black));
    QCOMPARE(view.datagridControl->tableModel()->columnCount(), 0);
    QVERIFY(view.tableTitle->isHidden());
    // A failure keeps that, and shows the request error.
    m_standin->server().setBehaviour(LISTDATA, StandinBehaviour{500});
    view.getTableContents(u"lain2"_s);
    // The error is recognised by the reminder's time-out and not by its text, so a change of
    // wording does not break the test.
    QVERIFY(waitUntil([&] { return view.reminder()->timeOut() == ReminderView::TIMEOUT_DEFAULT; }));
    QCOMPARE(view.datagridControl->tableModel()->columnCount(), 0);
}

void TestInfoTables::gridRowActionsAndReports()
{
    DataGridView view;
    view.resize(800, 500);
    view.show();
    // The "url" entry sends the grid on to the report list for its rows. The single "buy" row in
    // this answer is what remains if that second request fails.
    m_standin->server().setAnswer(LISTDATA, json(QJsonObject{
        {u"url"_s, u"aduan"_s},
        {u"header"_s, QJsonArray{QJsonObject{{u"key"_s, u"tgl"_s}}, QJsonObject{{u"key"_s, u"action"_s}, {u"type"_s, u"button"_s}}}},
        {u"data"_s, QJsonArray{QJsonObject{{u"action"_s, u"buy"_s}}}}}));
    view.getTableContents(u"r"_s);
    // Three rows can only be those of the report list, as the first answer brings one.
    QVERIFY(waitUntil([&] { return view.datagridControl->tableModel()->rowCount() == 3; }));
    const QList<QJsonObject> rows = view.datagridControl->tableModel()->rows();
    QCOMPARE(rows.at(0).value(u"tgl"_s).toString(), u"2024-03-01"_s);
    // Rows from the report list have "View" as their action, which is also the text on the button.
    QCOMPARE(rows.at(0).value(u"action"_s).toString(), u"View"_s);
    // The third report has no date. Its key is left out of the row altogether; no empty text is
    // put in its place.
    QVERIFY(!rows.at(2).contains(u"tgl"_s));
    QVERIFY(m_standin->server().lastRequestTo(REPORTS).fields.contains(u"customer_id"_s));

    // Row actions by the row's action.
    const auto click = [&](const QJsonObject& row) {
        // Replaces the rows but keeps the columns, so the button remains column 1 and the new row
        // is always row 0.
        view.datagridControl->tableModel()->setRows({row});
        const QRect cell = view.datagridControl->visualRect(view.datagridControl->tableModel()->index(0, 1));
        QTest::mouseClick(view.datagridControl->viewport(), Qt::LeftButton, {}, cell.center());
    };
    click(QJsonObject{{u"action"_s, u"buy"_s}});
    QCOMPARE(m_purchases, 1);
    click(QJsonObject{{u"action"_s, u"webview"_s}, {u"url"_s, u"https://kota.example/x"_s}});
    QCOMPARE(m_shell.webViews.size(), 1);
    QCOMPARE(m_shell.webViews.first().first, QUrl(u"https://kota.example/x"_s));
    QCOMPARE(m_shell.webViews.first().second, QString());
    // None of these three may add to the counts: a web page without an address, one with a scheme
    // that is not allowed, and "View", which opens neither a web page nor the purchase page.
    click(QJsonObject{{u"action"_s, u"webview"_s}});
    click(QJsonObject{{u"action"_s, u"webview"_s}, {u"url"_s, u"javascript:alert(1)"_s}});
    click(QJsonObject{{u"action"_s, u"View"_s}});
    QCOMPARE(m_shell.webViews.size(), 1);
    QCOMPARE(m_purchases, 1);

    // A failed report list keeps the rows of data.
    m_standin->server().setBehaviour(REPORTS, StandinBehaviour{500});
    view.getTableContents(u"r"_s);
    QVERIFY(waitUntil([&] { return !m_standin->server().requestsTo(REPORTS).isEmpty() &&
                                   view.reminder()->timeOut() == ReminderView::TIMEOUT_DEFAULT; }));
    // A successful list would have made this three rows again.
    QCOMPARE(view.datagridControl->tableModel()->rowCount(), 1);
}

void TestInfoTables::eachViewTakesOnlyItsOwnAnswer()
{
    // A table and a hidden report channel ask the same service at once.
    DataGridView table;
    table.resize(800, 500);
    table.show();
    LaporView reports;
    reports.resize(800, 500);
    // Both calls are made before events run, so two requests to the same path are open together.
    // The row and column counts differ (6 by 5 against 3 by 4), which shows an answer that went to
    // the wrong view.
    table.getTableContents(u"type_table_layanan"_s);
    // The report view is never shown here: it must take its form and its archive while hidden.
    reports.getDataLaporan(u"type_form_lapor&laporan_arsip"_s);
    QVERIFY(waitUntil([&] {
        return table.datagridControl->tableModel()->rowCount() == 6 &&
               reports.datagridControl->tableModel()->rowCount() == 3;
    }));
    QCOMPARE(table.datagridControl->tableModel()->columnCount(), 5);
    QCOMPARE(reports.datagridControl->tableModel()->columnCount(), 4);
    QCOMPARE(reports.formRegistrasi->fieldsArray.size(), 3);
    QCOMPARE(table.tableTitle->text(), u"Layanan kota"_s);

    // Queue board and share list both complete as "HTTPCompleted".
    AntrianView queue;
    queue.getListContents(u"park"_s);
    ProductServices::getInstance()->getShareList();
    QVERIFY(waitUntil([&] { return queue.antrianList->rowCount() == 4; }));
    // The four tiles may arrive before the share list does. The pause lets that second completion
    // come in, and the queue must still have its own four rows afterwards.
    QTest::qWait(100);
    QCOMPARE(queue.antrianList->rowCount(), 4);
}

void TestInfoTables::reportChannelKeepsTypedTextAcrossRefresh()
{
    LaporView view;
    view.resize(900, 600);
    view.show();
    view.setData(u"type_form_lapor&laporan_arsip"_s);
    view.getDataLaporan(u"type_form_lapor&laporan_arsip"_s);
    QVERIFY(waitUntil([&] { return view.formRegistrasi->fieldsArray.size() == 3; }));
    // The form's fields are found by object name, which is the field's key. The pointer is used
    // again at the end, so the refresh has to leave this very widget in place; rebuilding the form
    // would lose the typed text.
    auto* title = view.formRegistrasi->groupDynamicData->findChild<QLineEdit*>(u"judul"_s);
    QVERIFY(title);
    title->setText(u"Lampu jalan"_s);
    // The 13th tick reloads the archive only, with the table part, silently.
    const int before = m_standin->server().requestsTo(LISTDATA).size();
    for (int i = 0; i < LaporView::REFRESH_TICKS + 1; ++i)
        view.tick();
    // Twelve ticks only count up; the thirteenth reloads and sets the counter back to 0.
    QCOMPARE(view.animCounter(), 0);
    QVERIFY(waitUntil([&] { return m_standin->server().requestsTo(LISTDATA).size() == before + 1; }));
    // The first load asks for form and table. The refresh sends the second part of the parameter
    // alone, so the form is not fetched again.
    QCOMPARE(m_standin->server().lastRequestTo(LISTDATA).fields.value(u"addParam"_s), u"laporan_arsip"_s);
    QCOMPARE(view.reminder()->text(), QString());
    // Time for a surplus request to turn up. The count has to stay at exactly one more than
    // before.
    QTest::qWait(200);
    QCOMPARE(m_standin->server().requestsTo(LISTDATA).size(), before + 1);
    QCOMPARE(title->text(), u"Lampu jalan"_s);
}

void TestInfoTables::reportChannelParameterAndDetail_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    // The parameter is split at the ampersand: the part before it names the form, the part behind
    // it the archive table.
    QTest::newRow("form and table") << "type_form_lapor&laporan_arsip" << "type_form_lapor" << "laporan_arsip";
    // When the first part names no form, it is taken as the table. The form's parameter then is
    // the text "null", and "extra" plays no part.
    QTest::newRow("no form") << "laporan_arsip&extra" << "null" << "laporan_arsip";
}

void TestInfoTables::reportChannelParameterAndDetail()
{
    QFETCH(QString, param);
    QFETCH(QString, form);
    QFETCH(QString, table);
    QWidget root;
    root.resize(1280, 720);
    root.show();
    // Pop-ups such as the report's detail are placed in this container, so it is set before
    // anything can open one.
    PopUpContainer::setRootContainer(&root);
    // The edition has to be known before the view is built, as the tab names are compared right
    // after the constructor.
    auto apps = std::make_shared<Apps>(QJsonValue(QJsonObject{{u"apps_id"_s, u"com.quorvane.kavro.qe"_s}}));
    AppsServices::getInstance()->apps = apps;
    auto* view = new LaporView(&root);
    view->resize(1280, 720);
    view->show();
    QCOMPARE(view->tabViewType->tabText(0), u"Lapor"_s);
    QCOMPARE(view->tabViewType->tabText(1), u"Lihat Laporan"_s);
    view->getDataLaporan(param);
    QVERIFY(waitUntil([&] { return view->datagridControl->tableModel()->rowCount() == 3; }));
    QCOMPARE(view->formRegistrasi->lastParam, form);
    // The first request to this service is the one for the table, even when a form is loaded as
    // well.
    QCOMPARE(m_standin->server().requestsTo(LISTDATA).first().fields.value(u"addParam"_s), table);

    // The archive tab hides the control bar; "View" opens the report's detail.
    view->setTab(1);
    QVERIFY(!view->containerListLaporan->isHidden());
    QVERIFY(view->containerInputLapor->isHidden());
    QCOMPARE(m_shell.controlBar.last(), false);
    // Second report, fourth column, which holds the "View" button. The date and status checked
    // below belong to that report, so they also show that the click reached the right row.
    const QRect cell = view->datagridControl->visualRect(view->datagridControl->tableModel()->index(1, 3));
    QTest::mouseClick(view->datagridControl->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(view->lastDetail);
    QCOMPARE(view->lastDetail->title(), u"Lapor Detail"_s);
    QCOMPARE(view->lastDetail->txtDate->text(), u"2024-02-20 17:40:00"_s);
    QCOMPARE(view->lastDetail->txtStatus->text(), u"Selesai"_s);
    QCOMPARE(view->lastDetail->detailList->count(), 2);
    view->lastDetail->btClose->click();
    // The container is a local of this function. The static pointer to it must be gone before the
    // function returns.
    PopUpContainer::setRootContainer(nullptr);
}

void TestInfoTables::inbox()
{
    InboxView view;
    view.resize(900, 600);
    view.show();
    view.getListContents(u"a&type_inbox_pesan"_s);
    // An inbox that has not been loaded before turns black at once, without waiting for its
    // answer.
    QCOMPARE(view.backgroundColor(), QColor(Qt::black));
    m_standin->server().setAnswer(LISTDATA, json(QJsonObject{{u"backgroundColor"_s, u"#23304A"_s},
        {u"data"_s, QJsonArray{QJsonObject{{u"title"_s, u"Pesan"_s}, {u"date"_s, u"01-03-2024"_s}, {u"description"_s, u"Isi"_s}}}}}));
    // A third colour notation is accepted: a leading # before the hexadecimal digits, next to the
    // decimal and 0x forms of the grid.
    view.getListContents(u"a&type_inbox"_s);
    QVERIFY(waitUntil([&] { return view.inboxDetailList->rowCount() == 1; }));
    QCOMPARE(view.backgroundColor(), QColor(0x23, 0x30, 0x4A));
    // Selecting a row is enough to fill and show the detail part; title and date are joined by a
    // line break.
    view.inboxList->setCurrentIndex(view.inboxDetailList->index(0, 0));
    QVERIFY(!view.groupDetail->isHidden());
    QCOMPARE(view.lblTitle->text(), u"Pesan\n01-03-2024"_s);
    QCOMPARE(view.lblDescription->text(), u"Isi"_s);
    // The same inbox again keeps its background until the answer; an answer without data
    // leaves the list empty and the background as it was.
    m_standin->server().setAnswer(LISTDATA, R"({"rcode":1})");
    view.getListContents(u"a&type_inbox"_s);
    QCOMPARE(view.backgroundColor(), QColor(0x23, 0x30, 0x4A));
    // List and detail are emptied by the call itself, while the background waits for an answer
    // that brings a new colour. This one brings neither data nor colour.
    QCOMPARE(view.inboxDetailList->rowCount(), 0);
    QCOMPARE(view.lblTitle->text(), QString());
    QVERIFY(waitUntil([&] { return view.reminder()->text().isEmpty(); }));
    QCOMPARE(view.backgroundColor(), QColor(0x23, 0x30, 0x4A));
}

void TestInfoTables::flightBoard()
{
    FIDSView board;
    board.resize(1000, 600);
    board.show();
    board.getFIDS(u"CGK"_s);
    // One answer fills both tables. Departures have a destination ("tujuan") and no origin,
    // arrivals have the origin ("dari"), and the checks below make sure that the two are not
    // mixed.
    QVERIFY(waitUntil([&] { return board.tableDeparture->tableModel()->rowCount() == 6; }));
    QCOMPARE(m_standin->server().lastRequestTo(FIDS).fields.value(u"airportcode"_s), u"CGK"_s);
    const QJsonObject first = board.tableDeparture->tableModel()->rows().first();
    QCOMPARE(first.value(u"tujuan"_s).toString(), u"Manado"_s);
    QCOMPARE(first.value(u"action"_s).toString(), u"buy"_s);
    QVERIFY(!first.contains(u"dari"_s));
    QCOMPARE(board.tableArrival->tableModel()->rows().first().value(u"dari"_s).toString(), u"Sorong"_s);
    QCOMPARE(board.tabFIDSType->tabText(0), u"Departures"_s);
    QVERIFY(board.timerAnim()->isActive());

    // The 13th step reloads silently with the last airport code.
    const int before = m_standin->server().requestsTo(FIDS).size();
    // With the timer stopped, only the calls to tick below move the count: twelve leave the
    // request record as it was, the thirteenth adds one.
    board.timerAnim()->stop();
    for (int i = 0; i < FIDSView::REFRESH_TICKS; ++i)
        board.tick();
    QCOMPARE(m_standin->server().requestsTo(FIDS).size(), before);
    board.tick();
    // A refresh must not show the waiting text over a board that is already filled.
    QCOMPARE(board.reminder()->text(), QString());
    QVERIFY(waitUntil([&] { return m_standin->server().requestsTo(FIDS).size() == before + 1; }));

    // A tab change shows the other table at its top and starts the count again.
    board.setTab(1);
    QVERIFY(board.tableDeparture->isHidden());
    QVERIFY(!board.tableArrival->isHidden());
    // Starting from 0 gives the newly shown table a full round of steps before the next reload.
    QCOMPARE(board.animCounter(), 0);
    // A hidden board's timer stops.
    board.hide();
    QVERIFY(!board.timerAnim()->isActive());
    board.show();
    QVERIFY(board.timerAnim()->isActive());
}

// The board's sized columns take their share of the width the host gives it, for the
// edition whose status column is a third of the board as for the others.
void TestInfoTables::boardColumnsFollowItsSize()
{
    for (const QString& edition : {u"com.quorvane.kavro.lumbra"_s, u"com.quorvane.kavro.pelma"_s}) {
        // The set of columns depends on the edition, so it is in place before the board is built.
        AppsServices::getInstance()->apps =
            std::make_shared<Apps>(QJsonValue(QJsonObject{{u"apps_id"_s, edition}}));
        const bool lumbra = edition.endsWith(u"lumbra"_s);
        QWidget host;
        auto* board = new FIDSView(&host);
        // The same board goes from the wide to the narrow size, so the second round shows that the
        // widths are worked out again: int(0.08 x 1920) = 153, then int(0.08 x 1280) = 102.
        for (int width : {1920, 1280}) {
            host.resize(width, 720);
            board->setGeometry(0, 0, width, 720);
            host.show();
            // Both tables must follow the size, whichever of them the current tab shows.
            for (InfoTableView* table : {board->tableDeparture, board->tableArrival}) {
                QHeaderView* header = table->horizontalHeader();
                // One edition has a column less, so its last column is section 5 with a share of
                // 0.35; in the other it is section 6 with 0.1.
                QCOMPARE(table->tableModel()->columnCount(), lumbra ? 6 : 7);
                QCOMPARE(header->sectionSize(0), int(0.08 * width));
                if (lumbra)
                    QCOMPARE(header->sectionSize(5), int(0.35 * width));
                else
                    QCOMPARE(header->sectionSize(6), int(0.1 * width));
            }
        }
    }
}

void TestInfoTables::importantNumbers()
{
    // Each telephone number becomes a row: three for the first entry, none for the entry with an
    // empty list and one for the last, four in all. The flags come as text or as numbers ("1" and
    // 1 both count as on), and a missing flag is off.
    const QList<QJsonObject> rows = InfoPentingZPTCView::rowsOf(
        QJsonDocument::fromJson(R"([
          {"nama_penting":"Polisi","tipe":"","telp_penting":[{"no":"110","enable_call":"1","enable_sms":1},
                                                            {"no":"111","enable_call":"0"},{"no":"112"}]},
          {"nama_penting":"Kosong","telp_penting":[]},
          {"nama_penting":"Darurat","tipe":"subsection","telp_penting":[{"no":"119","enable_call":1}]}])").array());
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).value(u"title"_s).toString(), u"Polisi"_s);
    // Only the first row of an entry carries its name; the further numbers below it have an empty
    // title.
    QCOMPARE(rows.at(1).value(u"title"_s).toString(), QString());
    QCOMPARE(rows.at(0).value(u"actionSMS"_s).toString(), InfoPentingZPTCView::SMS_ICON);
    QCOMPARE(rows.at(1).value(u"actionCall"_s).toString(), QString());
    // Row 3 is the last entry, as the empty one before it left no row, and its type is passed on
    // as the row type.
    QCOMPARE(rows.at(3).value(u"rowType"_s).toString(), u"subsection"_s);

    InfoPentingZPTCView view;
    view.resize(900, 600);
    view.show();
    view.getListInfo(QString());
    QVERIFY(waitUntil([&] { return view.tableInfo->tableModel()->rowCount() == 6; }));
    // The field is sent even without a parameter. The queue board does the opposite and leaves it
    // out.
    QVERIFY(m_standin->server().lastRequestTo(NUMBERS).fields.contains(u"addParam"_s));
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The SMS icon of the police row.
    const QRect sms = view.tableInfo->visualRect(view.tableInfo->tableModel()->index(1, 3));
    QTest::mouseClick(view.tableInfo->viewport(), Qt::LeftButton, {}, sms.center());
    QCOMPARE(m_opened, QList<QUrl>{QUrl(u"sms:110"_s)});
    // A disabled icon offers nothing.
    const QRect none = view.tableInfo->visualRect(view.tableInfo->tableModel()->index(0, 3));
    QTest::mouseClick(view.tableInfo->viewport(), Qt::LeftButton, {}, none.center());
    QCOMPARE(m_opened.size(), 1);
}

// The demonstration catalogue's table of important numbers: its parameter names a table
// whose columns show the rows' values.
void TestInfoTables::importantNumbersOfTheCatalogue()
{
    QFile menu(QStringLiteral(PELMATV_STANDIN_FIXTURES "/api108/v2/menu/navigation_list.json"));
    QVERIFY(menu.open(QIODevice::ReadOnly));
    const QByteArray text = menu.readAll();
    const qsizetype at = text.indexOf("\"Important numbers\"");
    QVERIFY(at > 0);
    // Cuts the menu entry out of the file around its label. If the opening brace is at 100 and the
    // closing one at 180, mid(101, 80) takes 101 to 180 with the closing brace, and the opening
    // one is put in front again. This holds as long as the entry has no object nested inside it.
    const QJsonDocument item = QJsonDocument::fromJson(
        "{" + text.mid(text.lastIndexOf('{', at) + 1, text.indexOf('}', at) - text.lastIndexOf('{', at)));
    QCOMPARE(item[u"channel_type_id"_s].toInt(), 15);
    DataGridView table;
    table.resize(1280, 720);
    table.show();
    table.getTableContents(item[u"addparam"_s].toString());
    QAbstractItemModel* model = table.datagridControl->tableModel();
    QVERIFY(waitUntil([&] { return model->rowCount() > 1; }));
    QCOMPARE(model->columnCount(), 2);
    QStringList numbers;
    // The values are read through the model's data, as the table shows them, so a column whose key
    // does not match the rows would give empty texts here.
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->index(row, 1).data().toString();
    QVERIFY2(numbers.contains(u"110"_s), qPrintable(numbers.join(u',')));
}

void TestInfoTables::queueBoard()
{
    AntrianView board;
    board.show();
    board.getListContents(QString());
    QVERIFY(waitUntil([&] { return board.antrianList->rowCount() == 4; }));
    // Without a parameter the field is not part of the request at all.
    QVERIFY(!m_standin->server().lastRequestTo(QUEUE).fields.contains(u"addParam"_s));
    QCOMPARE(board.backgroundColor(), QColor(0x00, 0x33, 0x66));
    QCOMPARE(board.dateCurr->text(), u"01-03-2024"_s);
    // The tiles in view ask for their pictures, which the service has, and each tile shows
    // its own (the service makes each in a colour of its own name).
    board.resize(1280, 720);
    QVERIFY(waitUntil([&] {
        // Asking for a repaint at every poll gives the tiles another chance to request their
        // pictures, which they do when they are in view.
        board.productList->viewport()->update();
        for (const StandinRequest& r : m_standin->server().requestsTo(u"/media/thumbnail"_s))
            if (r.query.queryItemValue(u"id"_s) == u"wahana-coaster.png"_s)
                return true;
        return false;
    }));
    // Takes one pixel 20 in from the top left corner of each tile and counts the different
    // colours. Four tiles with their own pictures give 4; two tiles sharing a picture would give
    // 3, and four that are still without one would give 1.
    const auto tileColours = [&] {
        const QImage shot = board.productList->viewport()->grab().toImage();
        QSet<QRgb> colours;
        for (int row = 0; row < board.antrianList->rowCount(); ++row) {
            const QRect tile = board.productList->visualRect(board.antrianList->index(row, 0));
            colours.insert(shot.pixel(tile.left() + 20, tile.top() + 20));
        }
        return colours.size();
    };
    if (!waitUntil([&] { return tileColours() == 4; }))
        QFAIL(qPrintable(u"the four tiles show %1 different pictures"_s.arg(tileColours())));
    // Whole, and scrolled with the theme's thin bar where its tiles need more room.
    board.resize(1280, 520);
    QTRY_VERIFY(board.productList->verticalScrollBar()->isVisible());
    // The layout is checked at the smaller size, once the scroll bar is there and has taken its
    // share of the width.
    const QStringList problems = LayoutCheck(&board, u"queue board"_s).problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

    // The refresh repeats the channel's parameter; the tiles go at once.
    board.getListContents(u"taman_a"_s);
    // The call removes the old tiles at once, so the four rows seen here are those of the new
    // answer.
    QVERIFY(waitUntil([&] { return board.antrianList->rowCount() == 4; }));
    m_standin->server().setAnswer(QUEUE, R"({"value":[{"nama_wahana":"A"}]})");
    board.refresh->click();
    // Read before events run: the click alone empties the board, and the single tile comes with
    // the answer.
    QCOMPARE(board.antrianList->rowCount(), 0);
    QVERIFY(waitUntil([&] { return board.antrianList->rowCount() == 1; }));
    QCOMPARE(m_standin->server().lastRequestTo(QUEUE).fields.value(u"addParam"_s), u"taman_a"_s);
    // Date, time and background stay when the answer has none.
    QCOMPARE(board.dateCurr->text(), u"01-03-2024"_s);
    QCOMPARE(board.backgroundColor(), QColor(0x00, 0x33, 0x66));
}

// Columns with pictures of their own: each picture arrives, a later one does not drop the
// one asked for before it.
void TestInfoTables::iconsOfSeveralColumns()
{
    InfoTableModel model;
    InfoCellDelegate cells(&model);
    const QString base = m_standin->server().baseUrl() + u"/media/thumbnail?id="_s;
    const QStringList icons{base + u"ic-police.png&w=48"_s, base + u"ic-ambulance.png&w=48"_s,
                            base + u"ic-fire.png&w=48"_s};
    for (const QString& icon : icons)
        QVERIFY(cells.icon(icon).isNull());
    const auto arrived = [&] {
        int n = 0;
        // Asks again for each address at every poll. A repeated call must neither give up nor
        // replace a load that is still running, or the count would not reach three.
        for (const QString& icon : icons)
            n += cells.icon(icon).isNull() ? 0 : 1;
        return n;
    };
    if (!waitUntil([&] { return arrived() == int(icons.size()); }))
        QFAIL(qPrintable(u"%1 of the %2 pictures arrived"_s.arg(arrived()).arg(icons.size())));
}

void TestInfoTables::reviewShots()
{
    ReviewShot shot(u"info"_s);
    // Nothing can be saved before the target has been prepared, so a failure ends the test here.
    QVERIFY(shot.prepare());
    QWidget root;
    root.resize(1280, 720);
    root.show();
    PopUpContainer::setRootContainer(&root);

    DataGridView table(&root);
    table.resize(1280, 720);
    table.setTitle(u"Layanan Kota"_s);
    table.show();
    table.getTableContents(u"type_table_layanan"_s);
    QVERIFY(waitUntil([&] { return table.datagridControl->tableModel()->rowCount() == 6; }));
    QTest::qWait(100);
    shot.save(&table, u"datagrid_table"_s);
    // All views are children of the same root and cover the same area, so each is hidden once its
    // pictures are taken.
    table.hide();

    LaporView reports(&root);
    reports.resize(1280, 720);
    reports.setTitle(u"Lapor"_s);
    reports.show();
    reports.getDataLaporan(u"type_form_lapor&laporan_arsip"_s);
    QVERIFY(waitUntil([&] { return reports.datagridControl->tableModel()->rowCount() == 3; }));
    shot.save(&reports, u"lapor_input"_s);
    // The archive was loaded together with the form, so the tab can be changed and pictured
    // without another wait.
    reports.setTab(1);
    shot.save(&reports, u"lapor_archive"_s);
    reports.hide();

    InboxView inbox(&root);
    inbox.resize(1280, 720);
    inbox.setTitle(u"Inbox"_s);
    inbox.show();
    inbox.getListContents(u"type_inbox_pesan"_s);
    QVERIFY(waitUntil([&] { return inbox.inboxDetailList->rowCount() > 0; }));
    // A message is selected so that the picture shows the detail part as well as the list.
    inbox.inboxList->setCurrentIndex(inbox.inboxDetailList->index(0, 0));
    shot.save(&inbox, u"inbox"_s);
    inbox.hide();

    FIDSView board(&root);
    board.resize(1280, 720);
    board.setTitle(u"Bandara"_s);
    board.show();
    board.getFIDS(u"CGK"_s);
    QVERIFY(waitUntil([&] { return board.tableDeparture->tableModel()->rowCount() == 6; }));
    shot.save(&board, u"fids_departures"_s);
    board.setTab(1);
    shot.save(&board, u"fids_arrivals"_s);
    board.hide();

    InfoPentingZPTCView numbers(&root);
    numbers.resize(1280, 720);
    numbers.setTitle(u"Nomor Penting"_s);
    numbers.show();
    numbers.getListInfo(QString());
    QVERIFY(waitUntil([&] { return numbers.tableInfo->tableModel()->rowCount() == 6; }));
    QTest::qWait(100);
    shot.save(&numbers, u"infopenting_numbers"_s);
    numbers.hide();

    AntrianView queue(&root);
    queue.resize(1280, 720);
    queue.setTitle(u"Antrian Wahana"_s);
    queue.show();
    queue.getListContents(QString());
    QVERIFY(waitUntil([&] { return queue.antrianList->rowCount() == 4; }));
    QTest::qWait(100);
    shot.save(&queue, u"antrian_tiles"_s);
    // Root is a local, so the static container is cleared before the function ends.
    PopUpContainer::setRootContainer(nullptr);
}

// The test class with its Q_OBJECT macro is declared in a source file, so the moc output has to be
// included after it; without that line the class's meta-object would be missing at link time.
QTEST_MAIN(TestInfoTables)
#include "tst_InfoTables.moc"
