// rtmps: NetConnection over TLS to nginx's stream module, which passes the bytes on to
// nginx's RTMP port. The certificate (for 127.0.0.1 and localhost) is made for each run.
#include "EventRecorder.h"
#include "NginxRtmp.h"
#include "foundation/services/Settings.h"
#include "rtmp/NetConnection.h"
#include "rtmp/RtmpStreamSink.h"

#include <QTest>

using S = NetStatusEvent;

namespace {
// Checks that NetConnection plays over TLS when the certificate can be verified and reports a
// failed connect when it cannot. One server and one publisher, started in initTestCase, serve the
// whole class. The trusted authority is passed through the global Settings object: init sets it
// before each test row and cleanup removes it, so a row may change it without affecting the next.
// Each test records status codes from before the connect call and compares the full list.
class Sink : public RtmpStreamSink
{
public:
    void rtmpAudio(quint32, const QByteArray&) override { ++audio; }
    void rtmpVideo(quint32, const QByteArray&) override { ++video; }
    void rtmpData(const QString&, const QList<AmfValue>&) override {}
    void rtmpStatus(const AmfValue& info) override { codes << info.stringProperty(QStringLiteral("code")); }
    int audio = 0, video = 0;
    QStringList codes;
};

EventRecorder statusCodes(NetConnection& nc)
{
    // Only the code is recorded; a test that needs other fields of the event adds a listener of
    // its own.
    return EventRecorder(nc, S::NET_STATUS, [](const Event& e) {
        return static_cast<const NetStatusEvent&>(e).code();
    });
}

const QString kCaSetting = QStringLiteral("rtmp/ca_file");
} // namespace

class TestNetConnectionTls : public QObject
{
    Q_OBJECT
    NginxRtmp m_nginx;

private Q_SLOTS:
    void initTestCase()
    {
        // The plain RTMP tools and the TLS parts are checked separately, and the first one missing
        // skips the class with its own message.
        for (const QString& missing : {NginxRtmp::missing(), NginxRtmp::missingTls()})
            if (!missing.isEmpty())
                QSKIP(qPrintable(missing));
        // TLS is turned on before start, so the server comes up with it.
        m_nginx.setTls(true);
        QString error;
        QVERIFY2(m_nginx.start(&error), qPrintable(error));
        // The feed runs for the whole class, so playsOverTls joins it midway and checks message
        // counts, not the first bytes.
        QVERIFY2(m_nginx.startPublisher(QStringLiteral("cam"), &error), qPrintable(error));
    }
    void init() { Settings::instance().set(kCaSetting, m_nginx.caFile()); }
    void cleanup() { Settings::instance().remove(kCaSetting); }

    void playsOverTls_data()
    {
        QTest::addColumn<QString>("host");
        // The two rows reach the same server by IP address and by host name, so both kinds of
        // certificate entry are matched.
        QTest::newRow("address") << QStringLiteral("127.0.0.1");
        QTest::newRow("name") << QStringLiteral("localhost");
    }
    void playsOverTls()
    {
        QFETCH(QString, host);
        NetConnection nc;
        EventRecorder codes = statusCodes(nc);
        nc.connect(m_nginx.tlsUrl(QStringLiteral("live"), host), {QStringLiteral("mob-1")});
        QTRY_COMPARE_WITH_TIMEOUT(codes.texts, QStringList{S::CONNECT_SUCCESS}, 10000);
        quint32 id = 0;
        nc.createStream(this, [&](quint32 streamId) { id = streamId; });
        // Any nonzero id will do here; zero is the value set before the callback runs.
        QTRY_VERIFY(id != 0);
        Sink sink;
        nc.attachStream(id, &sink);
        nc.sendCommand(id, QStringLiteral("play"), {AmfValue::string(QStringLiteral("cam"))});
        QTRY_VERIFY_WITH_TIMEOUT(sink.video > 25 && sink.audio > 25, 20000);
        // No further wait is needed, as the start status is expected ahead of the media just
        // counted.
        QVERIFY(sink.codes.contains(QStringLiteral("NetStream.Play.Start")));
        nc.detachStream(id);
        nc.close();
        // Closing from this side must also report CONNECT_CLOSED, and the retry accepts it whether
        // it comes during close or later.
        QTRY_COMPARE(codes.texts, (QStringList{S::CONNECT_SUCCESS, S::CONNECT_CLOSED}));
    }

    // A certificate for another name, or from an authority nobody trusts, is refused.
    void refusesWhatCannotBeVerified_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("trustTestCa");
        // This is another loopback address, and the test authority is trusted in this row, so the
        // mismatch in the address is what remains to be refused.
        QTest::newRow("address not in the certificate") << QStringLiteral("127.0.0.2") << true;
        QTest::newRow("authority not trusted") << QStringLiteral("127.0.0.1") << false;
    }
    void refusesWhatCannotBeVerified()
    {
        QFETCH(QString, host);
        QFETCH(bool, trustTestCa);
        // init has already set the authority for this row, so it has to be taken out again before
        // connecting.
        if (!trustTestCa)
            Settings::instance().remove(kCaSetting);
        NetConnection nc;
        EventRecorder codes = statusCodes(nc);
        QString description;
        // The recorder keeps only codes, so a second listener picks up the description from the
        // same event.
        nc.addEventListener(S::NET_STATUS, [&](const Event& e) {
            description = static_cast<const NetStatusEvent&>(e).info.value(QStringLiteral("description")).toString();
        });
        nc.connect(m_nginx.tlsUrl(QStringLiteral("live"), host), {QStringLiteral("mob-1")});
        QTRY_COMPARE_WITH_TIMEOUT(codes.texts, QStringList{S::CONNECT_FAILED}, 10000);
        // CONNECT_FAILED alone does not tell why; the prefix shows that the attempt failed at the
        // TLS step and not earlier.
        QVERIFY2(description.startsWith(QStringLiteral("TLS: ")), qPrintable(description));
        QVERIFY(!nc.connected());
    }

    // The plain port does not speak TLS: the attempt fails instead of hanging.
    void tlsToAPlainPortFails()
    {
        NetConnection nc;
        EventRecorder codes = statusCodes(nc);
        // The URL is built by hand because tlsUrl would lead to the TLS port, while port() gives
        // the plain one.
        nc.connect(QStringLiteral("rtmps://127.0.0.1:%1/live").arg(m_nginx.port()));
        // The limit turns a hang into a test failure after 15 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(codes.texts, QStringList{S::CONNECT_FAILED}, 15000);
    }
};

QTEST_GUILESS_MAIN(TestNetConnectionTls)
#include "tst_NetConnectionTls.moc"
