#include "EventRecorder.h"
#include "MediaTestSupport.h"
#include "ScriptedRtmpPeer.h"
#include "StreamProbe.h"
#include "mediadecode/MediaPlayback.h"

#include <QTest>

using namespace mediatest;

// What nginx-rtmp cannot show: several streams on one connection, play2 with a switch,
// and the commands and user control events as the server sees them.
class TestNetStreamScripted : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Filled once by initTestCase and only read afterwards, so the tests do not depend on each
    // other's order.
    std::vector<FlvReader::Tag> m_tags;

private Q_SLOTS:
    void initTestCase()
    {
        const QString file = m_dir.filePath(QStringLiteral("a.flv"));
        QVERIFY(makeFlv(file, 1));
        // Script data tags are left out: metadata is sent separately, through sendMetaData, by the
        // test that counts it.
        for (auto& t : readTags(file))
            if (t.type == 8 || t.type == 9)
                m_tags.push_back(t);
    }

    void twoStreamsOnOneConnectionAndPlay2Switch()
    {
        ScriptedRtmpPeer peer;
        QVERIFY(peer.listen());
        StreamProbe main;
        QVERIFY(main.connect(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(peer.port())));
        NetStream* first = main.openStream();
        StreamProbe second; // a second stream on the same connection
        // Uses the connection that main owns, so second must be declared after main: locals are
        // destroyed in reverse order, and this stream then goes before its connection.
        second.ns = std::make_unique<NetStream>(main.nc.get());
        second.ns->setClient(&second);
        second.ns->addEventListener(NetStatusEvent::NET_STATUS, [&](const Event& e) {
            second.codes << static_cast<const NetStatusEvent&>(e).code();
        });
        RecordingSink firstSink, secondSink;
        first->attachVideo(&firstSink);
        second.ns->attachVideo(&secondSink);
        first->setBufferTime(0.1);
        second.ns->setBufferTime(2.5);
        // Asked for before the stream ids are known: sent once they are.
        first->play(QStringLiteral("main_sd"));
        second.ns->play(QStringLiteral("main_hd?token=1"));
        QTRY_COMPARE(peer.commandsNamed(QStringLiteral("play")).size(), 2);
        QCOMPARE(first->streamId(), 1u);
        QCOMPARE(second.ns->streamId(), 2u);
        const auto plays = peer.commandsNamed(QStringLiteral("play"));
        QCOMPARE(plays[0].streamId, 1u);
        // args[0] is skipped here and below; the stream name is args[1]. A play without a start
        // position is sent with -2.
        QCOMPARE(plays[0].args.mid(1), (QVariantList{QStringLiteral("main_sd"), -2.0}));
        QCOMPARE(plays[1].streamId, 2u);
        QCOMPARE(plays[1].args.at(1).toString(), QStringLiteral("main_hd?token=1"));
        QTRY_COMPARE(peer.userControls.size(), 2);
        QCOMPARE(peer.userControls[0].event, quint16(3)); // SetBufferLength
        QCOMPARE(peer.userControls[0].streamId, 1u);
        // Buffer times are set in seconds and sent in milliseconds: 0.1 becomes 100 here, and 2.5
        // becomes 2500 for the second stream.
        QCOMPARE(peer.userControls[0].value, 100u);
        QCOMPARE(peer.userControls[1].streamId, 2u);
        QCOMPARE(peer.userControls[1].value, 2500u);

        // Notices, metadata and media reach only their own stream.
        peer.sendStatus(2, NetStream::PLAY_START);
        peer.sendMetaData(1, {{QStringLiteral("title"), QStringLiteral("News")},
                              {QStringLiteral("content_id"), 12.0}});
        for (const auto& t : m_tags)
            peer.sendMedia(1, quint8(t.type), t.timestamp, t.body);
        peer.sendStatus(1, NetStream::PLAY_STOP);
        // Once the buffer runs dry, stream 1 has played the clip out. The notice for stream 2 was
        // sent before the media, so a message delivered to the wrong stream would show in the
        // checks below.
        QTRY_VERIFY_WITH_TIMEOUT(main.codes.contains(MediaPlayback::BufferEmpty), 5000);
        QCOMPARE(second.codes, QStringList{NetStream::PLAY_START});
        QCOMPARE(main.codes.first(), MediaPlayback::BufferFull);
        QVERIFY(!main.codes.contains(NetStream::PLAY_START));
        QCOMPARE(main.metadata.size(), 1);
        QCOMPARE(main.metadata[0].value(QStringLiteral("content_id")).toDouble(), 12.0);
        QVERIFY(second.metadata.isEmpty());
        QVERIFY(firstSink.frames > 10);
        QCOMPARE(secondSink.frames, 0);
        QVERIFY(first->info().videoByteCount > 0);
        QCOMPARE(second.ns->info().videoByteCount, 0);

        // The server-started switch goes out on the main stream's id.
        first->play2({QStringLiteral("main_hd"), QStringLiteral("main_sd"), QStringLiteral("switch")});
        first->pause();
        first->seek(7.25);
        // The three commands share one ordered connection, so when seek has arrived, play2 and
        // pause are in as well and can be read without waiting.
        QTRY_VERIFY(!peer.commandsNamed(QStringLiteral("seek")).isEmpty());
        const auto play2 = peer.commandsNamed(QStringLiteral("play2"));
        QCOMPARE(play2.size(), 1);
        QCOMPARE(play2[0].streamId, 1u);
        const QVariantMap options = play2[0].args.at(1).toMap();
        QCOMPARE(options.value(QStringLiteral("streamName")).toString(), QStringLiteral("main_hd"));
        QCOMPARE(options.value(QStringLiteral("oldStreamName")).toString(), QStringLiteral("main_sd"));
        QCOMPARE(options.value(QStringLiteral("transition")).toString(), QStringLiteral("switch"));
        const auto pause = peer.commandsNamed(QStringLiteral("pause"));
        QCOMPARE(pause.size(), 1);
        QCOMPARE(pause[0].args.at(1).toBool(), true);
        // The clip lasts one second and has played out, so a position between 900 and 1100 passes.
        QVERIFY(std::abs(pause[0].args.at(2).toDouble() - 1000) < 100); // ms, at the end
        QCOMPARE(peer.commandsNamed(QStringLiteral("seek"))[0].args.at(1).toDouble(), 7250.0);

        // Closing one stream leaves the other; nothing is reported after close.
        first->close();
        // The closed stream is addressed first, the open one second. When second reports its stop,
        // the earlier notice has already come through the same connection, which gives the check
        // on main its meaning.
        peer.sendStatus(1, NetStream::PLAY_START);
        peer.sendStatus(2, QStringLiteral("NetStream.Play.Stop"));
        QTRY_VERIFY(second.codes.contains(NetStream::PLAY_STOP));
        QVERIFY(!main.codes.contains(NetStream::PLAY_START));
        QTRY_VERIFY(!peer.commandsNamed(QStringLiteral("deleteStream")).isEmpty());
        QCOMPARE(peer.commandsNamed(QStringLiteral("closeStream"))[0].streamId, 1u);
        // deleteStream names the stream in its argument, whereas closeStream is sent on the
        // stream's own id.
        QCOMPARE(peer.commandsNamed(QStringLiteral("deleteStream"))[0].args.at(1).toDouble(), 1.0);
    }

    void streamClosedBeforeItsIdIsDeletedOnTheServer_data()
    {
        QTest::addColumn<bool>("destroy");
        // In the first row the NetStream still exists when its id arrives; in the second it is
        // gone by then, so the deletion cannot rely on the object.
        QTest::newRow("closed") << false;
        QTest::newRow("closed and destroyed") << true;
    }

    void streamClosedBeforeItsIdIsDeletedOnTheServer()
    {
        QFETCH(bool, destroy);
        ScriptedRtmpPeer peer;
        QVERIFY(peer.listen());
        StreamProbe probe;
        QVERIFY(probe.connect(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(peer.port())));
        NetStream* ns = probe.openStream();
        ns->play(QStringLiteral("x"));
        ns->close(); // createStream is still unanswered
        if (destroy)
            probe.ns.reset();
        // The id becomes known only after the close, from the server's answer. It must then be
        // given back, or the server would keep a stream that nobody uses.
        QTRY_COMPARE(peer.commandsNamed(QStringLiteral("deleteStream")).size(), 1);
        const auto del = peer.commandsNamed(QStringLiteral("deleteStream"))[0];
        // Sent on stream 0, which belongs to the connection itself; the id to delete, 1, travels
        // as the argument.
        QCOMPARE(del.streamId, 0u);
        QCOMPARE(del.args.at(1).toDouble(), 1.0);
        // The play asked for before the close is dropped rather than sent late, and the close
        // raises no status event.
        QVERIFY(peer.commandsNamed(QStringLiteral("play")).isEmpty());
        QVERIFY(probe.codes.isEmpty());
    }

    void plainConnectionReportsNotFound()
    {
        NetConnection nc;
        nc.connect(nullptr);
        NetStream ns(&nc);
        EventRecorder codes(ns, NetStatusEvent::NET_STATUS, [](const Event& e) {
            return static_cast<const NetStatusEvent&>(e).code();
        });
        ns.play(QStringLiteral("http://127.0.0.1:1/radio.mp3"));
        QVERIFY(codes.texts.isEmpty()); // never inside the call
        // Comparing the whole list also shows that no other code comes before the failure.
        QTRY_COMPARE(codes.texts, QStringList{NetStream::PLAY_STREAMNOTFOUND});
    }

    void listenerMayDeleteTheStreamInsideAReport()
    {
        ScriptedRtmpPeer peer;
        QVERIFY(peer.listen());
        StreamProbe probe;
        QVERIFY(probe.connect(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(peer.port())));
        NetStream* ns = probe.openStream();
        // Destroys the NetStream while its own event is being dispatched, so the code that raised
        // the event must not touch the stream once the listener returns. From then on ns dangles,
        // and the test looks at probe.ns instead.
        ns->addEventListener(NetStatusEvent::NET_STATUS, [&](const Event& e) {
            if (static_cast<const NetStatusEvent&>(e).code() == MediaPlayback::BufferFull)
                probe.ns.reset();
        });
        ns->play(QStringLiteral("x"));
        // Media is addressed by stream id, so the tags are held back until the play command shows
        // that the stream has one.
        QTRY_VERIFY(!peer.commandsNamed(QStringLiteral("play")).isEmpty());
        for (const auto& t : m_tags)
            peer.sendMedia(1, quint8(t.type), t.timestamp, t.body);
        QTRY_VERIFY(!probe.ns);
        // Lets work still queued for the deleted stream run before the connection is checked.
        QTest::qWait(50);
        QVERIFY(probe.nc->connected());
    }
};

// The .moc include below must stay, because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestNetStreamScripted)
#include "tst_NetStreamScripted.moc"
