// The neighbouring panels the root container holds: the parts of them that the shell relies
// on already (player modes, the start-up ticker, the stream pop-up's time-out, the weather
// line's guard).
#include "StartupTestSupport.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/manager/LanguageManager.h"
#include "client/media/PipView.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/media/RunningText2.h"
#include "client/media/StreamAlert.h"
#include "foundation/model/Customer.h"
#include "client/menu/PopupRelatedContent.h"
#include "client/info/WeatherInfo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Checks panels on their own, without a MainView: a test creates the object on the stack, calls it
// directly and reads the result from getters, signals or recorded events. Time-dependent behaviour
// is tested either by waiting in the event loop or by speeding up TimerClock. That clock and the
// stored customer are shared by the process, so they need care between tests.
class TestSeams : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each function and data row. The ticker test stores a customer, yet its first
    // click needs a start without one.
    void init() { freshStart(); }

    // Maps channel types to player modes. Types 3, 5 and 6 share the on-demand mode, and a type
    // without a mode of its own, here 99, is treated as live.
    void playerModes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::newRow("social network") << 4 << PlayerView::MODE_SOCIALNETWORK;
        for (int t : {3, 5, 6})
            QTest::newRow(qPrintable(QStringLiteral("on demand %1").arg(t)))
                << t << PlayerView::MODE_VOD;
        QTest::newRow("radio") << 7 << PlayerView::MODE_RADIO;
        QTest::newRow("gallery") << 18 << PlayerView::MODE_PHOTO_GALLERY;
        QTest::newRow("live") << 1 << PlayerView::MODE_LIVE;
        QTest::newRow("unknown") << 99 << PlayerView::MODE_LIVE;
    }

    // Both players must derive the same mode from the same channel.
    void playerModes()
    {
        QFETCH(int, type);
        QFETCH(int, mode);
        auto channel = std::make_shared<Channel>();
        channel->channel_type_id = type;
        PlayerView player;
        player.setChannel(channel);
        QCOMPARE(player.mode, mode);
        PipView pip;
        // The small player starts muted, before a channel is set.
        QVERIFY(pip.isMuted);
        pip.setChannel(channel);
        QCOMPARE(pip.mode, mode);
    }

    // A buffer time of 0 or -3 is raised to 0.1, while 2.5 is kept as given. For the small player
    // the mute flag follows the volume: 1 clears it and 0 sets it.
    void playerValues()
    {
        PlayerView player;
        player.setBufferTime(0);
        QCOMPARE(player.bufferTime(), 0.1);
        player.setBufferTime(-3);
        QCOMPARE(player.bufferTime(), 0.1);
        player.setBufferTime(2.5);
        QCOMPARE(player.bufferTime(), 2.5);
        PipView pip;
        pip.volume(1);
        QVERIFY(!pip.isMuted);
        pip.volume(0);
        QVERIFY(pip.isMuted);
    }

    // If the wanted index is outside the list or names an unplayable rendition, these rows expect
    // the last playable one. With "101" and index 1 that is 2, with "110" and index 5 it is 1, and
    // with "011" and index -1 it is 2.
    void playerPlay_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("duration");      // of the one item; -1: an empty play list
        QTest::addColumn<QString>("available"); // the item's renditions, "1" playable
        QTest::addColumn<int>("resIdx");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("playedIdx");
        QTest::addColumn<int>("reportedDuration");
        const QString onPlay = PlayerEvent::ONPLAY;
        const QString notFound = PlayerEvent::FILE_NOT_FOUND;
        const int vod = PlayerView::MODE_VOD;
        const int live = PlayerView::MODE_LIVE;
        QTest::newRow("empty list") << live << -1 << QString() << 0 << notFound << 0 << 0;
        // Two playable renditions do not help here: an on-demand item of length 0 is reported as
        // not found, whereas the live item of length 0 below plays.
        QTest::newRow("on demand of no length") << vod << 0 << "11" << 0 << notFound << 0 << 0;
        QTest::newRow("on demand") << vod << 600 << "11" << 1 << onPlay << 1 << 600;
        // The item has a length of 90, but a live channel reports 0.
        QTest::newRow("live reports no length") << live << 90 << "11" << 0 << onPlay << 0 << 0;
        QTest::newRow("live of no length") << live << 0 << "101" << 1 << onPlay << 2 << 0;
        QTest::newRow("index past the renditions") << vod << 60 << "110" << 5 << onPlay << 1 << 60;
        QTest::newRow("negative index") << vod << 60 << "011" << -1 << onPlay << 2 << 60;
    }

    void playerPlay()
    {
        QFETCH(int, mode);
        QFETCH(int, duration);
        QFETCH(QString, available);
        QFETCH(int, resIdx);
        QFETCH(QString, code);
        QFETCH(int, playedIdx);
        QFETCH(int, reportedDuration);
        PlayerView player;
        auto channel = std::make_shared<Channel>();
        // The mode is not set directly but follows from the channel: type 3 gives on demand, type
        // 1 gives live.
        channel->channel_type_id = mode == PlayerView::MODE_VOD ? 3 : 1;
        player.setChannel(channel);
        // A duration of -1 adds no item, so play() meets an empty play list; 0 still adds one.
        if (duration >= 0) {
            QJsonArray renditions;
            // One rendition for each character: "101" gives three entries with available 1, 0 and
            // 1.
            for (QChar a : available)
                renditions.append(QJsonObject{{QStringLiteral("available"), a.digitValue()}});
            player.playList << std::make_shared<Content>(
                QJsonValue(QJsonObject{{QStringLiteral("title"), QStringLiteral("News")},
                                       {QStringLiteral("video_duration"), duration},
                                       {QStringLiteral("res_list"), renditions}}));
        }
        player.resListIdx = resIdx;
        QList<PlayerEvent> reports;
        player.addEventListener(
            PlayerEvent::onMediaPlayer,
            [&](const Event& e) { reports << static_cast<const PlayerEvent&>(e); }, this);
        // The reports are read right after this call without running the event loop, so they must
        // be sent before play() returns.
        player.play();
        // A played item goes on to connect (its renditions have no address here).
        QCOMPARE(reports.size(), code == PlayerEvent::FILE_NOT_FOUND ? 1 : 3);
        QCOMPARE(reports.first().code, code);
        if (code == PlayerEvent::FILE_NOT_FOUND) {
            QCOMPARE(reports.first().message.value(QStringLiteral("message")).toString(),
                     LanguageManager::instance().getTranslation(QStringLiteral("streamnotfound")));
            return;
        }
        QCOMPARE(reports.first().message.value(QStringLiteral("duration")).toInt(),
                 reportedDuration);
        QCOMPARE(player.resList.size(), available.size());
        // play() must write the index it really used back into resListIdx, replacing the one asked
        // for.
        QCOMPARE(player.resListIdx, playedIdx);
    }

    void startupTickerScrollsAndLinksToSignIn()
    {
        QWidget host;
        host.resize(240, 100);
        // Declared after host and so destroyed before it. In the other order the parent would try
        // to delete a child that lives on the stack.
        RunningText2 ticker(&host);
        ticker.setGeometry(0, 0, 240, 48);
        host.show();
        QSignalSpy login(&ticker, &RunningText2::loginRequested);
        ticker.startRunningTextOnStart(QStringLiteral("!"), QStringLiteral("Go"));
        QVERIFY(ticker.isVisible());
        // 240 is the width of the ticker, so the text starts just outside its right edge.
        QCOMPARE(ticker.offset(), 240);
        QCOMPARE(ticker.text(), QStringLiteral("!"));
        QCOMPARE(ticker.link(), QStringLiteral("Go"));
        // It moves in steps of 4 pixels from the right edge until the link is in reach.
        QVERIFY(QTest::qWaitFor([&] { return ticker.linkRect().right() < 200; }));
        // The distance covered must be a whole number of steps: at offset 200 it is 40, or ten
        // steps of 4.
        QCOMPARE((240 - ticker.offset()) % RunningText2::STEP_PIXELS, 0);
        QTest::mouseClick(&ticker, Qt::LeftButton, {}, ticker.linkRect().center());
        QCOMPARE(login.size(), 1);
        // With a customer stored the link does nothing.
        auto c = std::make_shared<Customer>();
        c->customer_id = QStringLiteral("1");
        // From here on the same click must send no further signal, so the count stays at 1.
        UserActivity::getInstance()->saveCustomer(c);
        QTest::mouseClick(&ticker, Qt::LeftButton, {}, ticker.linkRect().center());
        QCOMPARE(login.size(), 1);
        ticker.stopRunningText();
        QVERIFY(ticker.isHidden());
        QVERIFY(!ticker.isRunning());
        QVERIFY(ticker.text().isEmpty());
    }

    // The close button is hidden while the alert waits and appears when the time is up, together
    // with the new message.
    void streamAlertTimesOut()
    {
        QWidget owner;
        owner.resize(800, 600);
        owner.show();
        // Lets the delay of 30000 pass a thousand times faster, well within the time QTRY_VERIFY
        // waits. delay() still gives the unscaled value.
        TimerClock::setSpeedUp(1000);
        StreamAlert alert;
        alert.setMessage(QStringLiteral("Connecting"));
        alert.open(&owner, true);
        QVERIFY(alert.timeOutTimer()->isActive());
        QCOMPARE(alert.timeOutTimer()->delay(), 30000);
        QVERIFY(!alert.btnClose->isVisible());
        QTRY_VERIFY(alert.btnClose->isVisible());
        QCOMPARE(alert.message(),
                 LanguageManager::instance().getTranslation(QStringLiteral("connectionlost")));
        QTest::mouseClick(alert.btnClose, Qt::LeftButton);
        QVERIFY(!alert.isOpen());
        // Set before open(), which then must not start the timer.
        alert.enableTimeout = false;
        alert.open(&owner, false);
        QVERIFY(!alert.timeOutTimer()->isActive());
        // The factor is static and would go on speeding up timers in later tests.
        TimerClock::setSpeedUp(1);
    }

    void weatherNeedsAPlace_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<bool>("runs");
        QTest::newRow("place") << QStringLiteral("-6.2") << QStringLiteral("106.8") << true;
        QTest::newRow("empty") << QString() << QStringLiteral("106.8") << false;
        // A longitude of "0" counts as no place, just like an empty text.
        QTest::newRow("zero") << QStringLiteral("-6.2") << QStringLiteral("0") << false;
    }

    void weatherNeedsAPlace()
    {
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        QFETCH(bool, runs);
        WeatherInfo w;
        // A run with a valid place comes first, so a false result below means that it was stopped,
        // not that nothing had ever started.
        w.startWeatherInfo(QStringLiteral("1"), QStringLiteral("2"));
        w.startWeatherInfo(lat, lon); // stops the earlier run first
        QCOMPARE(w.isRunning(), runs);
        // In the rows without a place nothing is running any more, so stopping twice must also
        // leave the text empty.
        w.stopWeatherInfo();
        QVERIFY(!w.isRunning());
        QVERIFY(w.text().isEmpty());
    }

    // Of three products given, two are kept. The countdown starts when the pop-up opens and must
    // stop when it closes, so that it cannot fire for a closed pop-up.
    void relatedContentKeepsTwoAndCountsDown()
    {
        QWidget owner;
        owner.resize(800, 600);
        PopupRelatedContent popup;
        RecordList<Product> items;
        for (int i = 0; i < 3; ++i)
            items << std::make_shared<Product>();
        popup.setRelatedContents(items);
        QCOMPARE(popup.relatedContents().size(), 2);
        popup.open(&owner, false);
        QCOMPARE(popup.countdown()->interval(), 10000);
        QVERIFY(popup.countdown()->isActive());
        popup.close(false);
        QVERIFY(!popup.countdown()->isActive());
    }
};

QTEST_MAIN(TestSeams)
#include "tst_Seams.moc"
