// NetConnection against nginx with its RTMP module, fed by ffmpeg.
#include "EventRecorder.h"
#include "NginxRtmp.h"
#include "rtmp/NetConnection.h"
#include "rtmp/RtmpStreamSink.h"

#include <QTest>

using S = NetStatusEvent;

namespace {
// Drives NetConnection against a live nginx: a connection with playback, an application the server
// refuses, an idle spell and the loss of the server. The tests share the one server in m_nginx,
// started by initTestCase and stopped by the last slot, so their order matters. Each test makes
// its own connection and hooks up an EventRecorder before connecting, so that no status code is
// missed. Media and stream status go to a Sink attached to the created stream. The QTRY macros run
// the event loop while they wait, which is what lets the connection make progress.
class Sink : public RtmpStreamSink
{
public:
    void rtmpAudio(quint32, const QByteArray& p) override
    {
        // The post-increment is zero for the first message only, so every message is counted but
        // just the opening two bytes of the first are kept.
        if (audio++ == 0)
            firstAudio = p.left(2);
    }
    void rtmpVideo(quint32, const QByteArray& p) override
    {
        if (video++ == 0)
            firstVideo = p.left(2);
    }
    void rtmpData(const QString& name, const QList<AmfValue>& args) override
    {
        // value(0) yields a default AmfValue when the list is empty, so a bare onMetaData does not
        // index out of range.
        if (name == QLatin1String("onMetaData"))
            title = args.value(0).stringProperty(QStringLiteral("title"));
    }
    void rtmpStatus(const AmfValue& info) override
    {
        codes << info.stringProperty(QStringLiteral("code"));
    }
    int audio = 0, video = 0;
    QByteArray firstAudio, firstVideo;
    QString title;
    QStringList codes;
};

const QVariantList kArgs = {QStringLiteral("mob-1"),
                            QStringLiteral("apps-7"),
                            QStringLiteral("guest"),
                            QStringLiteral("42"),
                            0.0,
                            0.0,
                            QStringLiteral("tok-1")};

// The status codes the connection dispatches.
EventRecorder statusCodes(NetConnection& nc)
{
    // The static_cast checks nothing; it relies on NET_STATUS events being NetStatusEvent objects.
    return EventRecorder(nc, S::NET_STATUS, [](const Event& e) {
        return static_cast<const NetStatusEvent&>(e).code();
    });
}
} // namespace

class TestNetConnectionNginx : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void connectCreateStreamAndPlay();
    void unknownApplicationFails();
    void survivesThePingTimeout();
    void serverGoneIsClosed();

private:
    NginxRtmp m_nginx;
};

void TestNetConnectionNginx::initTestCase()
{
    const QString missing = NginxRtmp::missing();
    // A skip inside initTestCase skips the whole class, so a machine without the tools reports no
    // failures.
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QString error;
    QVERIFY2(m_nginx.start(&error), qPrintable(error));
}

void TestNetConnectionNginx::connectCreateStreamAndPlay()
{
    NetConnection nc;
    EventRecorder codes = statusCodes(nc);
    nc.connect(m_nginx.url(QStringLiteral("live")), kArgs);
    // The whole list is compared, so an additional code fails the test as surely as a missing one.
    QTRY_COMPARE(codes.texts, QStringList{S::CONNECT_SUCCESS});

    // Zero means no answer yet; the callback writes through the reference while QTRY_COMPARE spins
    // the event loop.
    quint32 id = 0;
    nc.createStream(this, [&](quint32 streamId) { id = streamId; });
    QTRY_COMPARE(id, 1u); // nginx has one message stream per connection
    Sink sink;
    nc.attachStream(id, &sink);
    nc.sendUserControl(Rtmp::SetBufferLength, id, 100);
    nc.sendCommand(id, QStringLiteral("play"), {AmfValue::string(QStringLiteral("cam"))});
    // Playback is running before the publisher starts, so the sink sees the feed from its first
    // message. Joining later could put other bytes in firstVideo and firstAudio.
    QTRY_VERIFY(sink.codes.contains(QStringLiteral("NetStream.Play.Start")));

    QString error;
    QVERIFY2(m_nginx.startPublisher(QStringLiteral("cam"), &error), qPrintable(error));
    // The longer limit leaves ffmpeg time to start; the QTRY default is five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(sink.video > 25 && sink.audio > 25, 20000);
    QCOMPARE(sink.firstVideo, QByteArray("\x17\x00", 2)); // AVC key frame, sequence header
    QCOMPARE(sink.firstAudio, QByteArray("\xaf\x00", 2)); // AAC, AudioSpecificConfig
    QCOMPARE(sink.title, QStringLiteral("Test programme"));
    m_nginx.stopPublisher();
    // The sink is declared after nc and so destroyed before it; detaching first ends the
    // connection's use of the pointer.
    nc.detachStream(id);
    QCOMPARE(codes.texts, QStringList{S::CONNECT_SUCCESS});
}

void TestNetConnectionNginx::unknownApplicationFails()
{
    NetConnection nc;
    EventRecorder codes = statusCodes(nc);
    nc.connect(m_nginx.url(QStringLiteral("nosuchapp")), kArgs);
    QTRY_COMPARE(codes.texts, QStringList{S::CONNECT_FAILED});
    QVERIFY(!nc.connected());
}

void TestNetConnectionNginx::survivesThePingTimeout()
{
    // nginx pings every second and drops a client that stays silent for another second.
    NetConnection nc;
    EventRecorder codes = statusCodes(nc);
    nc.connect(m_nginx.url(QStringLiteral("live")), kArgs);
    QTRY_COMPARE(codes.texts, QStringList{S::CONNECT_SUCCESS});
    // A silent client would be gone after about two seconds, so 3.5 covers that with room to
    // spare. qWait keeps processing events, which a plain sleep would not, so pings can be
    // answered.
    QTest::qWait(3500);
    QCOMPARE(codes.texts, QStringList{S::CONNECT_SUCCESS});
    QVERIFY(nc.connected());
}

void TestNetConnectionNginx::serverGoneIsClosed()
{
    NetConnection nc;
    EventRecorder codes = statusCodes(nc);
    nc.connect(m_nginx.url(QStringLiteral("live")), kArgs);
    QTRY_COMPARE(codes.texts, QStringList{S::CONNECT_SUCCESS});
    // This stops the server the other tests share, so a test that needs it has to be declared
    // above this one.
    m_nginx.stop();
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QTRY_COMPARE(codes.texts, (QStringList{S::CONNECT_SUCCESS, S::CONNECT_CLOSED}));
}

QTEST_GUILESS_MAIN(TestNetConnectionNginx)
#include "tst_NetConnectionNginx.moc"
