/*
 * Drives PlayerView and PipView against a scripted RTMP peer and compares the commands the peer
 * received with the events the player reported. init() makes a fresh peer and player for a slot,
 * and start() brings the player to the point where its play command has reached the peer. The slot
 * then sends notices, drops the client or changes the rendition. Expected results are awaited with
 * QTRY macros, while a fixed wait stands where nothing more may happen. Clock, settings and
 * service singletons are shared by all slots, so what a slot changes there may have to be undone.
 */
#include "MediaTestSupport.h"
#include "PlayerTestSupport.h"
#include "ScriptedRtmpPeer.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Apps.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/services/Settings.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/user/UserActivity.h"
#include "rtmp/NetConnection.h"
#include "client/media/PipView.h"
#include "client/media/VideoSurface.h"
#include "rtmp/NetStream.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;
using mediatest::ScriptedRtmpPeer;

// The main player against a scripted media server: what it sends, what it answers, and
// what it reports for each notice. Fixed timers run 100 times faster.
class TestPlayerScripted : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedRtmpPeer> m_peer;
    // Declared after the peer, so it is also destroyed before it, the same order that cleanup()
    // follows.
    std::unique_ptr<PlayerView> m_player;
    // One collector serves all slots; init() empties it and attaches it to the new player.
    PlayerReports m_reports;
    QTemporaryDir m_dir;
    // Audio and video tags of a short generated clip, which slots replay through the peer as
    // stream media.
    std::vector<FlvReader::Tag> m_tags;

    // The port belongs to the current slot's peer, so the address is built on each call and is
    // valid only after init().
    QString url() const { return u"rtmp://127.0.0.1:%1/live"_s.arg(m_peer->port()); }

    // A player playing item 0 (renditions res) and connected, its main stream asked to play.
    void start(int channelType, const QJsonArray& res, int duration = 0,
               const QJsonArray& resTemp = {})
    {
        // Channel, token and playlist must be in place before play(), which uses them to connect
        // and to open the stream. Fields such as seekTime or resListIdx are set by the slot before
        // it calls start().
        m_player->setChannel(channelOfType(channelType));
        m_player->token = u"tok-1"_s;
        m_player->playList = {item(res, duration, resTemp)};
        m_player->play();
        // A play command implies that the connection was accepted and a stream created. If the
        // wait fails, the macro returns from start() alone and the slot itself goes on.
        QTRY_VERIFY(!m_peer->commandsNamed(u"play"_s).isEmpty());
    }
    // The player's replies to calls made with callClient() arrive at the peer as commands of this
    // name.
    QList<ScriptedRtmpPeer::Command> results() const { return m_peer->commandsNamed(u"_result"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        // The factor is set once and holds for all slots: a wait of 100 ms covers 10 s of the
        // player's fixed timers.
        TimerClock::setSpeedUp(100);
        const QString file = m_dir.filePath(u"a.flv"_s);
        QVERIFY(mediatest::makeFlv(file, 0.2));
        // FLV types 8 and 9 are audio and video. The file's script data is left out, so metadata
        // reaches the player only when a slot sends it.
        for (auto& t : mediatest::readTags(file))
            if (t.type == 8 || t.type == 9)
                m_tags.push_back(t);
    }

    void init()
    {
        m_peer = std::make_unique<ScriptedRtmpPeer>();
        // The peer must listen before url() is used, as the port is taken from it.
        QVERIFY(m_peer->listen());
        m_player = std::make_unique<PlayerView>();
        m_player->resize(640, 360);
        m_reports.clear();
        m_reports.listen(*m_player, this);
    }
    void cleanup()
    {
        // Removed here as well as in the slot that sets it, because a failed check leaves that
        // slot early and the short limit would then apply to the following ones.
        Settings::instance().remove(u"rtmp/play_timeout_ms"_s);
        // The player goes first, so that it closes its connection while the peer still exists.
        m_player.reset();
        m_peer.reset();
        // The step-down test installs a source that reads a local variable of its slot, so it must
        // not stay for the next one.
        TimerClock::setNowSource({});
    }

    void connectArgumentsAndServerCalls()
    {
        // These singletons supply the values expected in the connect arguments, so they are filled
        // before start().
        UserActivity::getInstance()->saveMobileId(u"dev-9"_s);
        auto apps = std::make_shared<Apps>(QJsonValue(QJsonObject{{"apps_id"_L1, u"a17"_s}}));
        AppsServices::getInstance()->apps = apps;
        GeolocationServices::getInstance()->latitude = -6.5;
        GeolocationServices::getInstance()->longitude = 106.75;
        start(1, {rendition(url(), u"main_sd"_s, 1, u"360p"_s)});

        const auto connects = m_peer->commandsNamed(u"connect"_s);
        QCOMPARE(connects.size(), 1);
        // After the command object, exactly the seven arguments in order.
        QCOMPARE(connects[0].args.mid(1),
                 (QVariantList{u"dev-9"_s, u"a17"_s, u"guest"_s, u"ch7"_s, -6.5, 106.75, u"tok-1"_s}));
        // The first argument of a play command is the null command object, so the stream name is
        // at index 1.
        QCOMPARE(m_peer->commandsNamed(u"play"_s)[0].args.at(1).toString(), u"main_sd"_s);
        // The first successful connection also reports ONRECONNECTING_SUCCESS, although nothing
        // was lost before it.
        QCOMPARE(m_reports.codes(),
                 (QStringList{PlayerEvent::ONPLAY, PlayerEvent::NC_CONNECTING, PlayerEvent::NC_CONNECTED,
                              PlayerEvent::ONRECONNECTING_SUCCESS}));
        QCOMPARE(m_reports.events[0].message.value(u"duration"_s).toInt(), 0);

        // The number is the transaction id of the call. In the reply the value again follows the
        // command object, at index 1.
        m_peer->callClient(u"getMobileId"_s, 5, {u"x"_s});
        QTRY_COMPARE(results().size(), 1);
        QCOMPARE(results()[0].args.value(1).toString(), u"dev-9"_s);
        m_peer->callClient(u"getPlayingInfo"_s, 6, {u"x"_s});
        QTRY_COMPARE(results().size(), 2);
        // The first six values are those of the connect arguments. The rendition's label, address
        // and stream name follow further on, and the token closes the list.
        QCOMPARE(results()[1].args.value(1).toList(),
                 (QVariantList{u"dev-9"_s, u"a17"_s, u"guest"_s, u"ch7"_s, -6.5, 106.75, u"c1"_s,
                               u"News"_s, u"360p"_s, url(), u"main_sd"_s, u"tok-1"_s}));
        // Any other name gets no answer and changes nothing; the stream goes on.
        m_peer->callClient(u"stop"_s, 7, {});
        m_peer->callClient(u"onBWDone"_s, 8, {});
        // This call serves as a marker. Calls on one connection arrive in order, so once its
        // answer is in, the two unknown names before it have been handled without one.
        m_peer->callClient(u"getMobileId"_s, 9, {});
        QTRY_COMPARE(results().size(), 3);
        QTest::qWait(50);
        QCOMPARE(results().size(), 3);
        QVERIFY(!m_player->isStop());
        QCOMPARE(m_reports.count(PlayerEvent::ONSTOP), 0);
        // The service outlives the slot, so its application is cleared for the slots that follow.
        AppsServices::getInstance()->apps.reset();
    }

    void mainStreamNotices()
    {
        start(1, {rendition(url(), u"s"_s)});
        // An empty code marks a notice for which no start may be reported. The pause notice stands
        // before the unpause notice, so that the flag is seen set and then cleared.
        const QList<std::pair<QString, QString>> table{
            {u"NetStream.Buffer.Full"_s, PlayerEvent::NS_BUFFERFULL},
            {u"NetStream.Buffer.Empty"_s, PlayerEvent::NS_BUFFEREMPTY},
            {u"NetStream.Play.InsufficientBW"_s, PlayerEvent::NS_BADSIGNAL},
            {u"NetStream.Pause.Notify"_s, PlayerEvent::NS_PAUSE},
            {u"NetStream.Unpause.Notify"_s, PlayerEvent::NS_UNPAUSE},
            {u"NetStream.Play.StreamNotFound"_s, PlayerEvent::NS_STREAMNOTFOUND},
            {u"NetStream.Play.Start"_s, PlayerEvent::NS_START},
            {u"NetStream.Play.UnpublishNotify"_s, QString()},
            {u"NetStream.Play.TransitionComplete"_s, QString()},
            {u"NetStream.Something.Else"_s, QString()},
        };
        for (const auto& [notice, code] : table) {
            m_reports.clear();
            m_peer->sendStatus(1, notice);
            if (code.isEmpty()) {
                QTest::qWait(50);
                // Once the start notice has been handled, status ticks may arrive at any moment,
                // so the list need not be empty; only a second start is ruled out.
                QVERIFY2(!m_reports.codes().contains(PlayerEvent::NS_START), qPrintable(notice));
                continue;
            }
            QTRY_VERIFY2(m_reports.codes().contains(code), qPrintable(notice));
            // The flag follows the server's notice here, since the slot itself does not call
            // pause().
            if (code == PlayerEvent::NS_PAUSE)
                QVERIFY(m_player->isPause);
            if (code == PlayerEvent::NS_UNPAUSE)
                QVERIFY(!m_player->isPause);
        }
        // After the start the status tick reports every second (here every 10 ms).
        m_reports.clear();
        QTRY_VERIFY(m_reports.count(PlayerEvent::ONPLAYING) >= 3);
        const PlayerEvent tick = m_reports.last(PlayerEvent::ONPLAYING);
        for (const char* key : {"seektime", "bytepersec", "bufferlength", "totalpacketdata", "message"})
            QVERIFY2(tick.message.contains(QLatin1String(key)), key);
        QCOMPARE(tick.message.value(u"seektime"_s).toDouble(), 0.0); // live
    }

    void onDemandSeeksAndEnds()
    {
        // Set before start(), because the position belongs to the play request that start() makes.
        m_player->seekTime = 12.5;
        start(3, {rendition(url(), u"film.mp4"_s)}, 600);
        // The layer sends the seek once the stream's headers have come.
        for (const auto& t : m_tags)
            m_peer->sendMedia(1, quint8(t.type), t.timestamp, t.body);
        QTRY_COMPARE(m_peer->commandsNamed(u"seek"_s).size(), 1);
        // The player keeps seconds and the RTMP seek command takes milliseconds, so 12.5 becomes
        // 12500.
        QCOMPARE(m_peer->commandsNamed(u"seek"_s)[0].args.at(1).toDouble(), 12500.0);
        QCOMPARE(m_reports.events[0].message.value(u"duration"_s).toInt(), 600);
        // Nothing buffered: the end is reported at once, with the position.
        m_peer->sendStatus(1, u"NetStream.Play.Stop"_s);
        QTRY_COMPARE(m_reports.count(PlayerEvent::NS_STOP), 1);
        // The report is in seconds again, so the requested 12.5 comes back.
        QCOMPARE(m_reports.last(PlayerEvent::NS_STOP).message.value(u"seektime"_s).toDouble(), 12.5);

        // Without a start position nothing seeks.
        m_player->stop();
        m_player->seekTime = 0;
        // The peer keeps the commands of the whole slot, so the second play is recognised by the
        // count rising by one, and the seek count must stay at the 1 from the first run.
        const int plays = int(m_peer->commandsNamed(u"play"_s).size());
        m_player->play();
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), plays + 1);
        QTest::qWait(50);
        QCOMPARE(m_peer->commandsNamed(u"seek"_s).size(), 1);
    }

    // Servers that send media on stream 0 and pass the publisher's data wrapper on.
    void streamZeroAndWrappedMetadata()
    {
        start(1, {rendition(url(), u"s"_s)});
        // The wrapper puts its own name in front of onMetaData. The player has to look past it to
        // find the title, and must accept the data on stream 0 although its own stream has another
        // number.
        m_peer->sendData(0, {u"@setDataFrame"_s, u"onMetaData"_s,
                             QVariantMap{{u"title"_s, u"Evening news"_s}}});
        for (const auto& t : m_tags)
            m_peer->sendMedia(0, quint8(t.type), t.timestamp, t.body);
        QTRY_COMPARE(m_reports.count(PlayerEvent::NS_ONMETADATA), 1);
        QCOMPARE(m_reports.last(PlayerEvent::NS_ONMETADATA).message.value(u"title"_s).toString(),
                 u"Evening news"_s);
        // A frame on the surface shows that the media sent on stream 0 was decoded and not just
        // received.
        QTRY_VERIFY(!m_player->videoSurface->currentFrame().isNull());
    }

    void stopClosesTheStreamOnTheServer()
    {
        start(1, {rendition(url(), u"s"_s)});
        // The server's stream id must be known before stop(), as deleteStream has to name it.
        QTRY_VERIFY(m_player->mainStream() && m_player->mainStream()->streamId() == 1);
        m_player->stop();
        QTRY_COMPARE(m_peer->commandsNamed(u"deleteStream"_s).size(), 1);
        // No waiting here: closeStream must have arrived by the time deleteStream is seen.
        QCOMPARE(m_peer->commandsNamed(u"closeStream"_s).size(), 1);
        QCOMPARE(m_peer->commandsNamed(u"deleteStream"_s)[0].args.at(1).toDouble(), 1.0);
    }

    void connectionFailures_data()
    {
        // Each row pairs the server's answer to connect with the code the player must report for
        // it.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("code");
        QTest::newRow("rejected") << u"NetConnection.Connect.Rejected"_s << PlayerEvent::NC_FAILED;
        QTest::newRow("shut down") << u"NetConnection.Connect.AppShutdown"_s << PlayerEvent::NC_SHUTDOWN;
        QTest::newRow("invalid app") << u"NetConnection.Connect.InvalidApp"_s << PlayerEvent::NC_INVAPP;
    }
    void connectionFailures()
    {
        QFETCH(QString, answer);
        QFETCH(QString, code);
        // The answer is set before play(), so the peer has it ready when the connect command
        // arrives.
        m_peer->connectAnswer = answer;
        m_player->setChannel(channelOfType(1));
        m_player->playList = {item({rendition(url(), u"s"_s)})};
        m_player->play();
        QTRY_VERIFY(m_reports.codes().contains(code));
        // The three refusals differ in their code but share one translated text.
        QCOMPARE(m_reports.last(code).message.value(u"message"_s).toString(),
                 LanguageManager::instance().getTranslation(u"failed"_s));
        QTest::qWait(100); // no retry for a refusal
        QCOMPARE(m_peer->connections, 1);
        QCOMPARE(m_reports.count(PlayerEvent::ONRECONNECTING), 0);
    }

    void addressesThatAreNotPlayed_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // An empty address has a message of its own; addresses with another scheme get the general
        // failure text.
        QTest::newRow("empty") << QString() << u"Video can't be played, missing address"_s;
        QTest::newRow("web address") << u"http://127.0.0.1/live"_s
                                     << LanguageManager::instance().getTranslation(u"failed"_s);
        QTest::newRow("file") << u"file:///etc/passwd"_s
                              << LanguageManager::instance().getTranslation(u"failed"_s);
    }
    void addressesThatAreNotPlayed()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        m_player->setChannel(channelOfType(1));
        m_player->playList = {item({rendition(address, u"s"_s)})};
        m_player->play();
        // The list is compared directly after play(), so the address is refused within the call,
        // before the event loop could carry any network traffic.
        QCOMPARE(m_reports.codes(), (QStringList{PlayerEvent::ONPLAY, PlayerEvent::NC_CONNECTING,
                                                 PlayerEvent::NC_FAILED}));
        QCOMPARE(m_reports.last(PlayerEvent::NC_FAILED).message.value(u"message"_s).toString(), message);
        // The refusal does not count as a stop: the player stays in its playing state, yet the
        // unchanged event count below shows that it does not retry.
        QVERIFY(!m_player->isStop());
        QTest::qWait(100);
        QCOMPARE(m_reports.events.size(), 3);
    }

    void reconnectsAfterALoss()
    {
        start(1, {rendition(url(), u"s"_s)});
        // The stream is reported as started first, so the loss hits a player that is really
        // playing.
        m_peer->sendStatus(1, u"NetStream.Play.Start"_s);
        QTRY_COMPARE(m_reports.count(PlayerEvent::NS_START), 1);
        m_reports.clear();
        m_peer->dropClient();
        QTRY_COMPARE(m_reports.count(PlayerEvent::ONRECONNECTING_STOP), 1);
        QStringList codes = m_reports.codes();
        // Ticks fall between the other reports at times that vary, so they are taken out before
        // the exact order is compared.
        codes.removeAll(PlayerEvent::ONPLAYING);
        QCOMPARE(codes,
                 (QStringList{PlayerEvent::NC_CLOSED, PlayerEvent::ONRECONNECTING,
                              PlayerEvent::NC_CONNECTING, PlayerEvent::NC_CONNECTED,
                              PlayerEvent::ONRECONNECTING_SUCCESS, PlayerEvent::ONRECONNECTING_STOP}));
        // The original connection and one new one: the first attempt succeeded.
        QCOMPARE(m_peer->connections, 2);
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), 2); // the stream reopened
        // Had the timer stayed active, it could start another attempt on a healthy connection.
        QVERIFY(!m_player->reconnectTimerActive());
    }

    // A play the server never answers is a lost connection: the reconnect loop takes over,
    // and a play that starts on the new connection ends it.
    void unansweredPlayReconnects()
    {
        // The limit is shortened before start(), so that it already applies to the first play
        // command.
        Settings::instance().set(u"rtmp/play_timeout_ms"_s, u"150"_s);
        QElapsedTimer clock;
        clock.start();
        start(1, {rendition(url(), u"s"_s)});
        QTRY_COMPARE(m_reports.count(PlayerEvent::NC_CLOSED), 1);
        qInfo("unanswered play: connection lost %lld ms after play()", clock.elapsed());
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), 2);
        QCOMPARE(m_peer->connections, 2);
        // The second play falls under the same short limit, so it is answered here; otherwise it
        // would be taken for a lost connection too.
        m_peer->sendStatus(1, u"NetStream.Play.Start"_s);
        QTRY_COMPARE(m_reports.count(PlayerEvent::ONRECONNECTING_STOP), 1);
        QStringList codes = m_reports.codes();
        codes.removeAll(PlayerEvent::ONPLAYING);
        // The reports of the first connection come before the loss, so the comparison starts at
        // NC_CLOSED. The wait above has already shown that this code is in the list.
        const qsizetype closed = codes.indexOf(PlayerEvent::NC_CLOSED);
        QCOMPARE(codes.mid(closed, 4),
                 (QStringList{PlayerEvent::NC_CLOSED, PlayerEvent::ONRECONNECTING,
                              PlayerEvent::NC_CONNECTING, PlayerEvent::NC_CONNECTED}));
        // Still a single loss, so the answered play was not given up.
        QCOMPARE(m_reports.count(PlayerEvent::NC_CLOSED), 1);
        Settings::instance().remove(u"rtmp/play_timeout_ms"_s);
    }

    void noReconnectWhenPausedOrStopped()
    {
        start(1, {rendition(url(), u"s"_s)});
        // Pausing comes before the drop, since the state at the moment of the loss decides whether
        // the player reconnects.
        m_player->pause();
        m_reports.clear();
        m_peer->dropClient();
        QTRY_COMPARE(m_reports.count(PlayerEvent::NC_CLOSED), 1);
        // With the timers sped up this covers 15 s of player time, enough to notice an attempt
        // that should not happen.
        QTest::qWait(150);
        QCOMPARE(m_reports.codes(), QStringList{PlayerEvent::NC_CLOSED});

        // Resumed without a connection: the item plays again.
        m_player->playResume();
        QTRY_COMPARE(m_peer->connections, 2);
        QTRY_COMPARE(m_reports.count(PlayerEvent::ONRECONNECTING_SUCCESS), 1);

        m_player->stop();
        m_reports.clear();
        m_peer->dropClient();
        QTest::qWait(150);
        // After stop() even NC_CLOSED is absent, unlike in the paused case above.
        QCOMPARE(m_reports.codes(), QStringList{});
    }

    void failedAttemptsGoOn()
    {
        start(1, {rendition(url(), u"s"_s)});
        m_reports.clear();
        // Changed before the client is dropped, so that the first retry already meets the failure.
        m_peer->connectAnswer = u"NetConnection.Connect.Failed"_s;
        m_peer->dropClient();
        // Two failures are needed to show that one failed attempt leads to another.
        QTRY_VERIFY(m_reports.count(PlayerEvent::ONRECONNECTING_FAILED) >= 2);
        // While reconnecting, a failure has its own code; NC_FAILED would tell listeners that the
        // player has given up.
        QCOMPARE(m_reports.count(PlayerEvent::NC_FAILED), 0);
        // From here the next attempt succeeds and must end the loop.
        m_peer->connectAnswer = u"NetConnection.Connect.Success"_s;
        QTRY_COMPARE(m_reports.count(PlayerEvent::ONRECONNECTING_STOP), 1);
    }

    void renditionChanges()
    {
        const QJsonArray res{rendition(url(), u"sd"_s), rendition(url(), u"hd"_s),
                             rendition(url(), u"fhd"_s)};
        start(1, res);
        m_reports.clear();
        // Plain change: a new stream on the same connection.
        m_player->changeResolution(1);
        // The count includes the play that start() caused, so the new stream is the second one, at
        // index 1.
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), 2);
        QCOMPARE(m_peer->commandsNamed(u"play"_s)[1].args.at(1).toString(), u"hd"_s);
        // No connection codes appear, which fits a change made on the existing connection.
        QCOMPARE(m_reports.codes(), QStringList{PlayerEvent::NS_CHANGERESOLUTION});
        QCOMPARE(m_peer->connections, 1);
        // Out of range, paused, radio: nothing.
        m_reports.clear();
        // The list has indexes 0 to 2, so 3 and -1 lie just outside it. Index 0 would be valid and
        // is refused because of the pause.
        m_player->changeResolution(3);
        m_player->changeResolution(-1);
        m_player->pause();
        m_player->changeResolution(0);
        QVERIFY(m_reports.codes().isEmpty());
        // The index still names the rendition from the successful change; a refused one must not
        // move it.
        QCOMPARE(m_player->resListIdx, 1);
    }

    void renditionOnAnotherServer()
    {
        ScriptedRtmpPeer other;
        QVERIFY(other.listen());
        const QString otherUrl = u"rtmp://127.0.0.1:%1/hd"_s.arg(other.port());
        // The address belongs to the rendition and not to the item, so one list may span two
        // servers.
        start(1, {rendition(url(), u"sd"_s), rendition(otherUrl, u"hd"_s)});
        m_player->changeResolution(1);
        QTRY_COMPARE(other.commandsNamed(u"play"_s).size(), 1);
        QCOMPARE(other.commandsNamed(u"play"_s)[0].args.at(1).toString(), u"hd"_s);
        // The first server sees no second play, so the request went to the other one alone.
        QCOMPARE(m_peer->commandsNamed(u"play"_s).size(), 1);
    }

    void dualStreamHandOver()
    {
        const QJsonArray res{rendition(url(), u"sd"_s), rendition(url(), u"hd"_s),
                             rendition(url(), u"fhd"_s)};
        // This list is shorter than the main one, so an index there cannot be used here unchanged.
        const QJsonArray temp{rendition(url(), u"t-sd"_s), rendition(url(), u"t-hd"_s)};
        m_player->setBufferTime(0.1);
        start(1, res, 0, temp);
        m_player->changeResolution(2); // covered by the second list's entry 1
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), 2);
        // A lambda and not a stored list, because the waits below must read the peer's commands
        // afresh on each poll.
        const auto plays = [this] { return m_peer->commandsNamed(u"play"_s); };
        QCOMPARE(plays()[1].args.at(1).toString(), u"t-hd"_s);
        // The peer numbers the streams of a connection: the main one is 1 and the second one 2,
        // which is the number the notice below is sent to.
        QCOMPARE(plays()[1].streamId, 2u);
        QVERIFY(m_player->tempStream());
        // The second stream starts: 31 ms later (3100 ms) the main stream reopens on fhd.
        m_peer->sendStatus(2, u"NetStream.Play.Start"_s);
        QTRY_COMPARE(plays().size(), 3);
        QCOMPARE(plays()[2].args.at(1).toString(), u"fhd"_s);
        // The second surface stays in view while the main stream is reopened, so the picture need
        // not go dark.
        QVERIFY(m_player->videoHolderTemp->isVisibleTo(m_player.get()));
        // Without video on the new main stream the main surface returns after 3 checks.
        QTRY_VERIFY_WITH_TIMEOUT(!m_player->tempStream(), 2000);
        // With the second stream gone the surfaces must have changed places again, or the viewer
        // would look at one that gets no more frames.
        QVERIFY(m_player->videoHolder->isVisibleTo(m_player.get()));
        QVERIFY(!m_player->videoHolderTemp->isVisibleTo(m_player.get()));
    }

    void secondStreamNotFoundFallsBack()
    {
        const QJsonArray temp{rendition(url(), u"t-sd"_s)};
        start(1, {rendition(url(), u"sd"_s), rendition(url(), u"hd"_s)}, 0, temp);
        m_player->changeResolution(1);
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), 2);
        // Sent to stream 2, so it concerns the second stream while the main one keeps playing.
        m_peer->sendStatus(2, u"NetStream.Play.StreamNotFound"_s);
        // The three plays are "sd" at the start, "t-sd" on the second stream and then "hd", opened
        // directly as the fallback.
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), 3);
        QCOMPARE(m_peer->commandsNamed(u"play"_s)[2].args.at(1).toString(), u"hd"_s);
        // The player recovers by itself, so the missing second stream is not reported to
        // listeners.
        QCOMPARE(m_reports.count(PlayerEvent::NS_STREAMNOTFOUND), 0);
    }

    void serverStartedSwitch()
    {
        start(1, {rendition(url(), u"sd"_s), rendition(url(), u"hd"_s)});
        // The index is set directly instead of through changeResolution(), so no command goes out
        // until the server's notices arrive.
        m_player->resListIdx = 1;
        m_peer->sendStatus(1, u"NetStream.Play.Transition"_s);
        m_peer->sendStatus(1, u"NetStream.Play.PublishNotify"_s);
        QTRY_COMPARE(m_peer->commandsNamed(u"play2"_s).size(), 1);
        const QVariantMap options = m_peer->commandsNamed(u"play2"_s)[0].args.at(1).toMap();
        QCOMPARE(options.value(u"transition"_s).toString(), u"switch"_s);
        // The old name is that of the stream opened by start(), and the new one comes from the
        // index set above.
        QCOMPARE(options.value(u"oldStreamName"_s).toString(), u"sd"_s);
        QCOMPARE(options.value(u"streamName"_s).toString(), u"hd"_s);
        // A not-found notice during the switch reopens the stream and is not reported.
        m_peer->sendStatus(1, u"NetStream.Play.StreamNotFound"_s);
        // One play from start() and one from the reopening; the switch itself went out as play2
        // and is not counted here.
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), 2);
        QCOMPARE(m_reports.count(PlayerEvent::NS_STREAMNOTFOUND), 0);
    }

    // The small player: no reports of its own, no reconnection, the next item at once.
    void pictureInPicture()
    {
        PipView pip;
        PlayerReports pipReports;
        // Events of this type are PlayerEvent objects, which the cast relies on. They are stored
        // as copies, since the reference need not outlive the call.
        pip.addEventListener(PlayerEvent::onMediaPlayer, [&](const Event& e) {
            pipReports.events << static_cast<const PlayerEvent&>(e);
        }, this);
        pip.setChannel(channelOfType(3));
        // Channel type 3 selects the on-demand mode, on which the move to the next item below
        // depends.
        QCOMPARE(pip.mode, PlayerView::MODE_VOD);
        pip.token = u"tok-2"_s;
        pip.playList = {item({rendition(url(), u"a.mp4"_s)}, 60), item({rendition(url(), u"b.mp4"_s)}, 60)};
        pip.play();
        QTRY_VERIFY(pip.isConnected());
        // The token is the last connect argument, as it is for the main player.
        QCOMPARE(m_peer->commandsNamed(u"connect"_s).last().args.last().toString(), u"tok-2"_s);
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), 1);
        // An on-demand item that stops is followed at once by the next, on a new connection.
        m_peer->sendStatus(1, u"NetStream.Play.Stop"_s);
        QTRY_COMPARE(m_peer->commandsNamed(u"play"_s).size(), 2);
        QCOMPARE(m_peer->commandsNamed(u"play"_s)[1].args.at(1).toString(), u"b.mp4"_s);
        QCOMPARE(pip.playListIdx, 1);
        QCOMPARE(m_peer->connections, 2);
        // A lost connection is not retried.
        QTRY_VERIFY(pip.isConnected());
        // The drop comes after the second connection is confirmed; otherwise the wait for a lost
        // connection could pass before there was one.
        m_peer->dropClient();
        QTRY_VERIFY(!pip.isConnected());
        QTest::qWait(150);
        QCOMPARE(m_peer->connections, 2);
        // Connecting, changing item and losing the connection have all happened by now, and none
        // of them was reported.
        QVERIFY(pipReports.events.isEmpty());
        // An empty address is the one failure it reports.
        pip.playList = {item({rendition(QString(), u"s"_s)})};
        pip.playListIdx = 0;
        pip.play();
        // Compared without waiting, so the report is made inside play().
        QCOMPARE(pipReports.codes(), QStringList{PlayerEvent::NC_FAILED});
    }

    void stepDownAtTheTwentySecondMark_data()
    {
        QTest::addColumn<int>("notices");
        QTest::addColumn<int>("startIdx");
        QTest::addColumn<bool>("isAuto");
        QTest::addColumn<int>("endIdx");
        // This row alone steps down, from 2 to 1. The others each remove one condition: enough
        // notices, a lower rendition to go to, or the automatic mode.
        QTest::newRow("three notices") << 3 << 2 << true << 1;
        QTest::newRow("one notice") << 1 << 2 << true << 2;
        QTest::newRow("lowest rendition") << 3 << 0 << true << 0;
        QTest::newRow("automatic off") << 3 << 2 << false << 2;
    }
    void stepDownAtTheTwentySecondMark()
    {
        QFETCH(int, notices);
        QFETCH(int, startIdx);
        QFETCH(bool, isAuto);
        QFETCH(int, endIdx);
        // The clock stands at hh:01:19 until the test moves it to the mark.
        QDateTime now(QDate(2026, 1, 5), QTime(10, 1, 19));
        // The source captures the variable by reference, so changing it later moves the player's
        // clock without real waiting.
        TimerClock::setNowSource([&now] { return now; });
        // Index and mode are set before start(), so that the stream opens on the starting
        // rendition.
        m_player->resListIdx = startIdx;
        m_player->isAuto = isAuto;
        start(1, {rendition(url(), u"sd"_s), rendition(url(), u"hd"_s), rendition(url(), u"fhd"_s)});
        m_peer->sendStatus(1, u"NetStream.Play.Start"_s);
        for (int i = 0; i < notices; ++i)
            m_peer->sendStatus(1, u"NetStream.Play.InsufficientBW"_s);
        // All notices must have been counted before the clock moves, or the mark could be
        // evaluated with too few of them.
        QTRY_COMPARE(m_reports.count(PlayerEvent::NS_BADSIGNAL), notices);
        m_reports.clear();
        // From 10:01:19 to 10:01:20. The clock then stands still on the mark, so several ticks see
        // the same second.
        now = now.addSecs(1);
        // Two ticks on the mark are awaited to show that the second one does not step down again.
        QTRY_VERIFY(m_reports.count(PlayerEvent::ONPLAYING) >= 2);
        QCOMPARE(m_player->resListIdx, endIdx);
        const QStringList codes = m_reports.codes();
        if (endIdx != startIdx) {
            // The step is made before the tick reports, so ONPLAYING comes third, after the two
            // codes of the change.
            QCOMPARE(codes.mid(0, 3), (QStringList{PlayerEvent::NS_AUTODOWNRES,
                                                   PlayerEvent::NS_CHANGERESOLUTION,
                                                   PlayerEvent::ONPLAYING}));
        }
        // Exactly one step down although the clock stays on the mark, and none in the rows where
        // the index must not move.
        QCOMPARE(m_reports.count(PlayerEvent::NS_AUTODOWNRES), endIdx != startIdx ? 1 : 0);
    }
};

QTEST_MAIN(TestPlayerScripted)
#include "tst_PlayerScripted.moc"
