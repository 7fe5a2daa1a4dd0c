// The guide's rows: the tabs' widths and icons, the entry's colour and actions, what play
// hands on, and recording against the stand-in (signed out, accepted, refused, failed).
#include "GuideTestSupport.h"
#include "client/guide/ItemScheduleRenderer.h"
#include "client/guide/ItemScheduleTypeRenderer.h"
#include "client/guide/ScheduleTypeModel.h"
#include "client/menu/ThumbnailStore.h"
#include "client/views/ReminderView.h"
#include "client/guide/ScheduleList.h"
#include "foundation/services/ChannelServices.h"

#include <QListView>
#include <QSignalSpy>

namespace {

// Fields left out stay absent from the JSON, which is how the "nothing allowed" row tests an entry
// without flags.
Schedule entry(const QJsonObject& fields)
{
    return Schedule(QJsonValue(fields));
}

} // namespace

class TestGuideRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    // Declared after standin, so it is destroyed first even without cleanup: the guide talks to
    // that server and must not outlive it.
    std::unique_ptr<ScheduleList> guide;

    int recordRequests() const { return int(standin->server().requestsTo(kRecordPath).size()); }
    ItemScheduleRenderer* renderer() const
    {
        // The cast is unchecked, so the list's delegate has to be an ItemScheduleRenderer.
        return static_cast<ItemScheduleRenderer*>(guide->scheduleListEPG->itemDelegate());
    }
    // The guide with Pelma Sport's day as the stand-in serves it.
    void openSport()
    {
        guide->getScheduleList(liveChannel(QStringLiteral("102"), QStringLiteral("Pelma Sport")), 0);
        // The answer arrives through the event loop, and the tests index rows as high as 10 right
        // afterwards, so the whole day must be in first.
        QVERIFY(waitUntil([&] { return guide->scheduleList.size() == 12; }));
    }
    // Taps the visible record box of a row, as a viewer does: select first, then tap.
    void tapRecord(int row)
    {
        QListView* list = guide->scheduleListEPG;
        const QModelIndex index = list->model()->index(row, 0);
        // Selecting comes first because a row has room for its actions only while it is selected.
        // The events processed below let the list lay the taller row out before its rectangle is
        // read.
        list->setCurrentIndex(index);
        list->scrollTo(index);
        QApplication::processEvents();
        // The box comes from the renderer's own layout functions, so the tap follows a change of
        // layout without new coordinates here.
        const QRect box = ItemScheduleRenderer::actionRects(
                              list->visualRect(index),
                              ItemScheduleRenderer::actionsFor(*guide->scheduleList.at(row), row))
                              .record;
        // An empty box means the entry offers no recording; stopping here keeps the click from
        // landing on some other part of the row.
        QVERIFY(!box.isEmpty());
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }

private Q_SLOTS:
    // Runs before each test function and each row of its table. The server has to exist before the
    // edition is set up, and the edition before the guide is built.
    void init()
    {
        standin = std::make_unique<StandinFixture>();
        freshEdition();
        guide = std::make_unique<ScheduleList>();
        // A fixed size and a shown widget give the lists real geometry for visualRect and the
        // mouse clicks.
        guide->resize(420, 900);
        guide->show();
    }
    void cleanup()
    {
        guide.reset();
        standin.reset();
    }

    // Up to five types divide the width evenly. From six on a tab keeps a fifth, so 600 gives 120
    // and not 100, and the tabs run past the bar. With no types the whole width comes back instead
    // of a division by zero.
    void tabWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("types");
        QTest::addColumn<int>("tab");
        QTest::newRow("three of 600") << 600 << 3 << 200;
        QTest::newRow("five share") << 600 << 5 << 120;
        QTest::newRow("six: a fifth each") << 600 << 6 << 120;
        QTest::newRow("none") << 600 << 0 << 600;
    }
    void tabWidth()
    {
        QFETCH(int, width);
        QFETCH(int, types);
        QFETCH(int, tab);
        QCOMPARE(ItemScheduleTypeRenderer::tabWidth(width, types), tab);
    }

    // The tabs on the screen share its bar: three of the edition record's three types.
    void tabsShareTheBar()
    {
        QListView* bar = guide->scheduleTypeList;
        QApplication::processEvents();
        // Measured on the viewport, since that is the area the items are laid out in. Index 2 is
        // the last of three tabs; with fewer types its rectangle would be empty and the width 0.
        const int expected = bar->viewport()->width() / 3;
        QCOMPARE(bar->visualRect(bar->model()->index(2, 0)).width(), expected);
    }

    // A missing width is added as one and a half times the icon size: 60 gives 90, and 45 gives
    // 67.5, written as 68. A width already present wins, so 85 stays although 60 would ask for 90.
    void iconUrl_data()
    {
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<int>("iconSize");
        QTest::addColumn<QString>("url");
        QTest::newRow("with a width: unchanged") << "http://m/thumbnail?id=a.png&w=85" << 60 << "http://m/thumbnail?id=a.png&w=85";
        QTest::newRow("without: one and a half times") << "http://m/thumbnail?id=a.png" << 60 << "http://m/thumbnail?id=a.png&w=90";
        QTest::newRow("odd size: a whole number") << "http://m/thumbnail?id=a.png" << 45 << "http://m/thumbnail?id=a.png&w=68";
        QTest::newRow("none: the placeholder") << "" << 60 << "";
    }
    void iconUrl()
    {
        QFETCH(QString, thumbnail);
        QFETCH(int, iconSize);
        QFETCH(QString, url);
        // The empty column stands for a default-made Text, so this row tests a thumbnail that was
        // not set, not one set to an empty string.
        QCOMPARE(ScheduleTypeModel::iconUrl(thumbnail.isEmpty() ? Text() : Text(thumbnail), iconSize), url);
    }

    void colourAndActions_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("play");
        // Arguments go in the order isnow, record, remove, play. The columns after the row number
        // go red, record, remove, play.
        const auto o = [](int now, int rec, int rem, int play) {
            return QJsonObject{{QStringLiteral("isnow"), now}, {QStringLiteral("enable_record"), rec},
                               {QStringLiteral("enable_remove"), rem}, {QStringLiteral("enable_play"), play}};
        };
        QTest::newRow("on air, first row: no record") << o(1, 1, 0, 1) << 0 << true << false << false << true;
        QTest::newRow("second row records") << o(0, 1, 0, 0) << 1 << false << true << false << false;
        // Red needs isnow to equal 1; a test for non-zero would colour this entry too.
        QTest::newRow("isnow 2 is not on air") << o(2, 0, 1, 0) << 3 << false << false << true << false;
        QTest::newRow("nothing allowed") << QJsonObject() << 4 << false << false << false << false;
    }
    void colourAndActions()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(int, row);
        QFETCH(bool, red);
        QFETCH(bool, record);
        QFETCH(bool, remove);
        QFETCH(bool, play);
        const Schedule e = entry(fields);
        // The colours are plain RGB numbers with no alpha byte, 0xFFFFFF being the white of an
        // entry that is not on air.
        QCOMPARE(ItemScheduleRenderer::fontColor(e), red ? 0xFF0000u : 0xFFFFFFu);
        const ItemScheduleRenderer::Actions a = ItemScheduleRenderer::actionsFor(e, row);
        QCOMPARE(a.record, record);
        QCOMPARE(a.remove, remove);
        QCOMPARE(a.play, play);
        // Hidden actions take no room; play and play in picture-in-picture go together.
        const ItemScheduleRenderer::ActionRects r = ItemScheduleRenderer::actionRects(QRect(0, 0, 400, 200), a);
        QCOMPARE(!r.record.isEmpty(), record);
        QCOMPARE(!r.play.isEmpty() && !r.playPip.isEmpty(), play);
        // With record hidden, remove moves up to the left margin, 10 for a row that starts at 0.
        // The "isnow 2" entry is the one that gets here.
        if (!record && remove)
            QCOMPARE(r.remove.left(), 10);
    }

    // The comparison is exact and case-sensitive: "epg" selects the on-demand type, while "EPG"
    // falls to the programme type like an empty value.
    void playHandsOn_data()
    {
        QTest::addColumn<QString>("tableRef");
        QTest::addColumn<int>("type");
        QTest::newRow("epg: on demand") << "epg" << ChannelServices::CHANNEL_VOD_TYPE_ID;
        QTest::newRow("empty: programme") << "" << ChannelServices::CHANNEL_PROGRAM_TYPE_ID;
        QTest::newRow("other: programme") << "EPG" << ChannelServices::CHANNEL_PROGRAM_TYPE_ID;
    }
    void playHandsOn()
    {
        QFETCH(QString, tableRef);
        QFETCH(int, type);
        auto e = std::make_shared<Schedule>(QJsonValue(QJsonObject{
            {QStringLiteral("channel_id"), QStringLiteral("102")}, {QStringLiteral("program_id"), QStringLiteral("p7")},
            {QStringLiteral("program_name"), QStringLiteral("Boxing Night")}, {QStringLiteral("duration"), 5400},
            {QStringLiteral("table_ref"), tableRef}}));
        QSignalSpy played(guide.get(), &ScheduleList::playRequested);
        QSignalSpy pip(guide.get(), &ScheduleList::playPipRequested);
        // Called on the renderer directly, so no day has to be loaded. Both run before the counts
        // are checked: one signal each shows that neither call also sends the other's.
        renderer()->play(e);
        renderer()->playPip(e);
        QCOMPARE(played.size(), 1);
        QCOMPARE(pip.size(), 1);
        const auto channel = played.at(0).at(0).value<ChannelPtr>();
        const auto program = played.at(0).at(1).value<ProgramPtr>();
        QCOMPARE(channel->channel_type_id.value(), type);
        QCOMPARE(channel->channel_id.value(), QStringLiteral("102"));
        // The handed-on channel carries the programme's name in both alias and channel_name, while
        // its id stays the channel's.
        QCOMPARE(channel->alias.value(), QStringLiteral("Boxing Night"));
        QCOMPARE(channel->channel_name.value(), QStringLiteral("Boxing Night"));
        QCOMPARE(program->program_id.value(), QStringLiteral("p7"));
        QCOMPARE(program->duration.value(), 5400.0);
        QCOMPARE(pip.at(0).at(0).value<ChannelPtr>()->channel_type_id.value(), type);
    }

    // Signed out, the record box asks for a sign-in and sends nothing.
    void recordSignedOut()
    {
        openSport();
        // Set before the tap, so the later check fails if the sign-in notice puts another time-out
        // in its place.
        guide->reminder->setTimeOut(ReminderView::INDETERMINATE);
        tapRecord(6);
        QCOMPARE(guide->reminder->text(), tr_("pleaselogin"));
        QCOMPARE(guide->reminder->timeOut(), ReminderView::INDETERMINATE);
        // A request that must not happen cannot be waited for, so this gives a wrongly sent one
        // time to arrive before counting.
        QTest::qWait(100);
        QCOMPARE(recordRequests(), 0);
    }

    // Accepted (rcode 1): the request names the entry and the customer, and the box stays
    // disabled; a further tap sends nothing.
    void recordAccepted()
    {
        signIn();
        openSport();
        tapRecord(6);
        // Waits for the mark, not for the request, because the mark depends on the answer having
        // come back.
        QVERIFY(waitUntil([&] { return guide->isRecorded(*guide->scheduleList.at(6)); }));
        const StandinRequest sent = standin->server().lastRequestTo(kRecordPath);
        QCOMPARE(sent.fields.value(QStringLiteral("schedule_id")), QStringLiteral("s102-0-6"));
        QCOMPARE(sent.fields.value(QStringLiteral("channel_id")), QStringLiteral("102"));
        QCOMPARE(sent.fields.value(QStringLiteral("customer_id")), QStringLiteral("1001"));
        // Acceptance is silent: the notice line stays empty.
        QCOMPARE(guide->reminder->text(), QString());
        // tapRecord insists on a non-empty box, so this also shows that a recorded entry keeps its
        // box while the tap has no effect.
        tapRecord(6);
        QTest::qWait(100);
        QCOMPARE(recordRequests(), 1);
        // The mark belongs to the one entry, so its neighbour stays unrecorded.
        QVERIFY(!guide->isRecorded(*guide->scheduleList.at(7)));
    }

    // Refused (rcode 0): the server's message on the notice line, the box still enabled, and
    // another tap asks again. A refusal without a message has a text of its own.
    void recordRefused()
    {
        signIn();
        openSport();
        tapRecord(10);
        QVERIFY(waitUntil([&] { return !guide->reminder->text().isEmpty(); }));
        QCOMPARE(guide->reminder->text(), QStringLiteral("This programme cannot be recorded: its rights do not allow it."));
        QCOMPARE(guide->reminder->timeOut(), ReminderView::TIMEOUT_DEFAULT);
        QVERIFY(!guide->isRecorded(*guide->scheduleList.at(10)));
        // From here the path answers with rcode 2 and no message, which shows that a code other
        // than 0 counts as a refusal too.
        standin->server().setAnswer(kRecordPath, QByteArray(R"({"rcode":2})"));
        tapRecord(7);
        // Waits for the exact text, since the line may still hold the first refusal's message and
        // a test for non-empty could pass too early.
        QVERIFY(waitUntil([&] { return guide->reminder->text() == tr_("recordrefused"); }));
        QCOMPARE(recordRequests(), 2);
        QVERIFY(!guide->isRecorded(*guide->scheduleList.at(7)));
    }

    // A transport failure: "httprequesterror" on the guide's notice line, the box enabled.
    void recordFailed()
    {
        signIn();
        openSport();
        standin->server().setBehaviour(kRecordPath, StandinBehaviour{.status = 500});
        tapRecord(8);
        QVERIFY(waitUntil([&] { return guide->reminder->text() == tr_("httprequesterror"); }));
        QVERIFY(!guide->isRecorded(*guide->scheduleList.at(8)));
        // The failure must also end the waiting state, apart from leaving the entry unrecorded.
        QVERIFY(!renderer()->isWaiting(*guide->scheduleList.at(8)));
    }

    // A row's picture is the stand-in's picture, not the placeholder shown while it loads.
    void rowPictureLoads()
    {
        // A store of its own starts with no pictures and a request count of zero, which the last
        // check needs.
        ThumbnailStore pictures;
        QSignalSpy loaded(&pictures, &ThumbnailStore::loaded);
        const QString url = standin->baseUrl() + QStringLiteral("/media/thumbnail?id=prog-3.jpg&w=200");
        // The first call finds nothing, returns a null image and starts the load; the spy above is
        // already in place to catch its end.
        QVERIFY(pictures.image(url).isNull());
        QVERIFY(waitUntil([&] { return !loaded.isEmpty(); }));
        QCOMPARE(pictures.image(url).size(), QSize(192, 108));
        // The second call to image was answered from the store, so the count is still one.
        QCOMPARE(pictures.requested(), 1);
    }

    // The selected row grows by its actions; a tap on an unselected row only selects it.
    void selectedRowShowsItsActions()
    {
        openSport();
        QListView* list = guide->scheduleListEPG;
        QApplication::processEvents();
        // Nothing here has selected a row: the guide itself picked row 5, its entry on air.
        QCOMPARE(list->currentIndex().row(), 5);
        QCOMPARE(list->visualRect(list->currentIndex()).height(),
                 ItemScheduleRenderer::ROW_HEIGHT + ItemScheduleRenderer::ACTIONS_HEIGHT);
        const QModelIndex other = list->model()->index(6, 0);
        QCOMPARE(list->visualRect(other).height(), ItemScheduleRenderer::ROW_HEIGHT);
        QSignalSpy played(guide.get(), &ScheduleList::playRequested);
        // The flags must match what the entry offers, because hidden actions take no room and a
        // wrong set would shift the play box.
        const QRect playBox = ItemScheduleRenderer::actionRects(list->visualRect(list->currentIndex()),
                                                                ItemScheduleRenderer::Actions{false, false, true})
                                  .play;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, playBox.center());
        QCOMPARE(played.size(), 1);
        QCOMPARE(played.at(0).at(0).value<ChannelPtr>()->channel_type_id.value(),
                 ChannelServices::CHANNEL_PROGRAM_TYPE_ID); // on air: a programme
        // Row 6 is still unselected, so this click moves the selection and the play count stays at
        // one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(other).center());
        QCOMPARE(list->currentIndex().row(), 6);
        QCOMPARE(played.size(), 1);
    }
};

// Supplies main with the application object the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestGuideRows)
#include "tst_GuideRows.moc"
