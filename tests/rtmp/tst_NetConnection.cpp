// NetConnection against the scripted peer: what the client sends, each status code from
// its origin, the server's calls, streams, and hostile input.
#include "ScriptedPeer.h"
#include "PeakMemory.h"
#include "WireBytes.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetConnectionClient.h"
#include "rtmp/RtmpStreamSink.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

using namespace wire;
using S = NetStatusEvent;

namespace {
// Four strings, two numbers and a string: the order matters, because
// sendsConnectWithSevenArguments() compares the AMF0 marker at each position with a fixed list.
const QVariantList kArgs = {QStringLiteral("mob-1"),
                            QStringLiteral("apps-7"),
                            QStringLiteral("guest"),
                            QStringLiteral("42"),
                            37.5,
                            127.25,
                            QStringLiteral("tok-1")};

// Keeps the status codes in order of arrival, so a test can compare the whole history and notice
// an extra or repeated code. It is a QObject because it also serves as the context object passed
// to createStream().
class Recorder : public QObject
{
public:
    void onStatus(const NetStatusEvent& e) { codes.append(e.code()); }
    QStringList codes;
};

// Answers the two calls the server may make. A test can change info between calls, and an empty
// list stands for nothing playing.
class Client : public NetConnectionClient
{
public:
    QString getMobileId() override { return QStringLiteral("mob-1"); }
    QVariantList getPlayingInfo() override { return info; }
    QVariantList info;
};

// Turns each callback into one line of text in a single log, so the order between audio, video,
// data, status and events can be compared, not just their contents. Of a data message only the
// title of the first argument is kept.
class Sink : public RtmpStreamSink
{
public:
    void rtmpAudio(quint32 ts, const QByteArray& p) override
    {
        log << QStringLiteral("audio %1 %2").arg(ts).arg(QString::fromLatin1(p));
    }
    void rtmpVideo(quint32 ts, const QByteArray& p) override
    {
        log << QStringLiteral("video %1 %2").arg(ts).arg(QString::fromLatin1(p));
    }
    void rtmpData(const QString& name, const QList<AmfValue>& args) override
    {
        log << QStringLiteral("data %1 %2")
                   .arg(name)
                   .arg(args.value(0).property(QStringLiteral("title")).toString());
    }
    void rtmpStatus(const AmfValue& info) override
    {
        log << QStringLiteral("status ") + info.stringProperty(QStringLiteral("code"));
    }
    void rtmpUserControl(quint16 event) override { log << QStringLiteral("event %1").arg(event); }
    void rtmpConnectionClosed() override { log << QStringLiteral("closed"); }
    QStringList log;
};

// One peer, one connection and one listener, joined before any test step so that no status code is
// missed. Members are destroyed in reverse order: rec first, then nc, with the peer going last.
struct Fixture
{
    ScriptedPeer peer;
    NetConnection nc;
    Recorder rec;
    Fixture() { nc.addEventListener(S::NET_STATUS, &rec, &Recorder::onStatus); }
    // Waits for the first code and succeeds only if it is the sole one and is Success. A code
    // reported earlier, for example by a call made before connecting, therefore makes this fail
    // too. It needs the peer's default answers.
    bool up()
    {
        nc.connect(peer.url(), kArgs);
        return QTest::qWaitFor([&] { return !rec.codes.isEmpty(); }) &&
               rec.codes == QStringList{S::CONNECT_SUCCESS};
    }
    // Runs the loop until a plain connection reports, so anything queued before is out.
    void settle()
    {
        // A connection to null needs no server and reports Success from the event loop, not inside
        // connect(), so its report comes behind whatever was already queued. Tests call this
        // before claiming that no further code arrives.
        NetConnection probe;
        bool done = false;
        probe.addEventListener(S::NET_STATUS, [&](const Event&) { done = true; });
        probe.connect(nullptr);
        QTRY_VERIFY(done);
    }
};

QByteArray u32(quint32 v)
{
    return be(v, 4);
}
// Shrinks the send buffer of this process's socket bound to the local port.
bool shrinkSendBuffer(quint16 port)
{
    // Client and peer live in one process, so the client's socket is among its own descriptors.
    // Numbers that are closed or aren't sockets fail getsockname() and are skipped. The peer's end
    // of the same connection has the server's port as its local port, so passing the client's port
    // picks out the client's end.
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_in a{};
        socklen_t n = sizeof a;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0 || a.sin_family != AF_INET ||
            ntohs(a.sin_port) != port)
            continue;
        const int size = 4096;
        return ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) == 0;
    }
    return false;
}
quint32 rd32(const QByteArray& b)
{
    // Each byte goes through quint8 first, since a signed char of 0x80 or more would be
    // sign-extended and spoil the higher bytes. The array must hold at least four bytes.
    return (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) |
           (quint32(quint8(b[2])) << 8) | quint8(b[3]);
}
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Each test builds its own peer and connection, so no state passes from one
// to the next.
class TestNetConnection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sendsConnectWithSevenArguments();
    void statusCodes_data();
    void statusCodes();
    void answersOnlyAllowedServerCalls();
    void pingWindowAndAcknowledgement();
    void closeWhileConnecting_data();
    void closeWhileConnecting();
    void closeAfterSuccess();
    void connectTimeout();
    void plainConnection();
    void streamsOnOneConnection();
    void badInput_data();
    void badInput();
    void ownerDeletesInsideHandler();
    void networkChange();
    void floodWhileNotReading_data();
    void floodWhileNotReading();
    void acknowledgementsDoNotQueueUp();
};

// Reads back the connect command as the peer decoded it. The values sit in wire order: name,
// transaction, command object, then the caller's arguments from index 3.
void TestNetConnection::sendsConnectWithSevenArguments()
{
    Fixture f;
    const QString url = f.peer.url(QStringLiteral("app/inst"));
    f.nc.connect(url, kArgs);
    QVERIFY(f.rec.codes.isEmpty()); // never inside the call
    QTRY_COMPARE(f.rec.codes, QStringList{S::CONNECT_SUCCESS});
    QVERIFY(f.nc.connected());

    // Our chunk size comes first, then connect with transaction 1 on stream 0.
    const PeerMessage& first = f.peer.received().at(0);
    QCOMPARE(first.type, quint8(1));
    QCOMPARE(first.payload, u32(4096));
    const QList<PeerMessage> c = f.peer.commands(QStringLiteral("connect"));
    QCOMPARE(c.size(), 1);
    QCOMPARE(c[0].streamId, 0u);
    QCOMPARE(c[0].txn(), 1.0);
    const QList<PeerValue>& v = c[0].values;
    const PeerValue& cmd = v.at(2);
    QCOMPARE(cmd.kind, quint8(0x03));
    QCOMPARE(cmd.prop(QStringLiteral("app")).text, QStringLiteral("app/inst"));
    QCOMPARE(cmd.prop(QStringLiteral("tcUrl")).text, url);
    // The marker is compared as well as the value, because number is also 0 in a PeerValue of
    // another kind, such as one for a missing property.
    QCOMPARE(cmd.prop(QStringLiteral("objectEncoding")).kind, quint8(0x00));
    QCOMPARE(cmd.prop(QStringLiteral("objectEncoding")).number, 0.0);

    QCOMPARE(v.size(), 3 + 7);
    // AMF0 markers, 0x02 for a string and 0x00 for a number. The argument "42" must stay a string
    // although it looks like a number.
    const QList<quint8> kinds = {0x02, 0x02, 0x02, 0x02, 0x00, 0x00, 0x02};
    for (int i = 0; i < 7; ++i) {
        const PeerValue& a = v.at(3 + i);
        QCOMPARE(a.kind, kinds[i]);
        if (a.kind == 0x02)
            QCOMPARE(a.text, kArgs[i].toString());
        else
            QCOMPARE(a.number, kArgs[i].toDouble());
    }
}

// What the peer does once it sees connect, or what is wrong with the address. The values travel
// through the test table as int, which needs no metatype registration.
enum Script
{
    Success,
    ErrorCode,
    ErrorWithoutCode,
    ResultWithoutSuccess,
    StatusBeforeAnswer,
    CloseBeforeAnswer,
    CloseAfterSuccess,
    StatusAfterSuccess,
    WrongVersion,
    RefusedPort,
    NotRtmp,
};

// The expected column is the complete list of codes in order, and upAfter is what connected() must
// return once everything has settled.
void TestNetConnection::statusCodes_data()
{
    QTest::addColumn<int>("script");
    QTest::addColumn<QString>("code"); // used by the script
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("upAfter");
    QTest::newRow("_result Success")
        << int(Success) << QString() << QStringList{S::CONNECT_SUCCESS} << true;
    QTest::newRow("_error Rejected")
        << int(ErrorCode) << S::CONNECT_REJECTED << QStringList{S::CONNECT_REJECTED} << false;
    QTest::newRow("_error AppShutdown")
        << int(ErrorCode) << S::CONNECT_APPSHUTDOWN << QStringList{S::CONNECT_APPSHUTDOWN} << false;
    QTest::newRow("_error InvalidApp")
        << int(ErrorCode) << S::CONNECT_INVALIDAPP << QStringList{S::CONNECT_INVALIDAPP} << false;
    // With no code to pass on, a refusal counts as Rejected. The next row differs: a _result whose
    // code isn't Success counts as Failed.
    QTest::newRow("_error without a code")
        << int(ErrorWithoutCode) << QString() << QStringList{S::CONNECT_REJECTED} << false;
    QTest::newRow("_result with another code")
        << int(ResultWithoutSuccess) << QString() << QStringList{S::CONNECT_FAILED} << false;
    QTest::newRow("onStatus AppShutdown before the answer")
        << int(StatusBeforeAnswer) << S::CONNECT_APPSHUTDOWN << QStringList{S::CONNECT_APPSHUTDOWN}
        << false;
    // Closed makes no sense to an owner that never saw Success, so before the answer it is turned
    // into Failed, while AppShutdown in the row above is passed on as it is.
    QTest::newRow("onStatus Closed before the answer")
        << int(StatusBeforeAnswer) << S::CONNECT_CLOSED << QStringList{S::CONNECT_FAILED} << false;
    QTest::newRow("closed before the answer")
        << int(CloseBeforeAnswer) << QString() << QStringList{S::CONNECT_FAILED} << false;
    QTest::newRow("closed after Success")
        << int(CloseAfterSuccess) << QString() << QStringList{S::CONNECT_SUCCESS, S::CONNECT_CLOSED}
        << false;
    // A status message alone doesn't end the connection: the code is reported, and connected()
    // stays true until the socket really closes.
    QTest::newRow("onStatus AppShutdown after Success")
        << int(StatusAfterSuccess) << S::CONNECT_APPSHUTDOWN
        << QStringList{S::CONNECT_SUCCESS, S::CONNECT_APPSHUTDOWN} << true;
    QTest::newRow("handshake of another version")
        << int(WrongVersion) << QString() << QStringList{S::CONNECT_FAILED} << false;
    QTest::newRow("refused port") << int(RefusedPort) << QString() << QStringList{S::CONNECT_FAILED}
                                  << false;
    QTest::newRow("not an rtmp address")
        << int(NotRtmp) << QString() << QStringList{S::CONNECT_FAILED} << false;
}

// Sets up the peer for the row, lets it react to the connect command, then compares the full list
// of codes twice over: its length while waiting, its contents after settling.
void TestNetConnection::statusCodes()
{
    QFETCH(int, script);
    QFETCH(QString, code);
    QFETCH(QStringList, expected);
    QFETCH(bool, upAfter);
    Fixture f;
    ScriptedPeer& peer = f.peer;
    // In these three rows the peer gives its normal Success itself. In the others it must stay
    // quiet, or its own answer would compete with the scripted one.
    if (script != Success && script != CloseAfterSuccess && script != StatusAfterSuccess)
        peer.connectAnswer = ScriptedPeer::ConnectAnswer::None;
    if (script == WrongVersion)
        peer.handshake = ScriptedPeer::Handshake::WrongVersion;
    // Runs for each message the client sends, so anything but connect is passed over. The two rows
    // that act after Success depend on the peer having sent its own answer before it emits this
    // signal.
    QObject::connect(&peer, &ScriptedPeer::messageReceived, &peer, [&] {
        if (peer.received().last().name() != QLatin1String("connect"))
            return;
        const QByteArray props = PeerAmf::object({});
        switch (script) {
        case ErrorCode:
            peer.sendCommand(0, QStringLiteral("_error"), 1,
                             props + PeerAmf::status(QStringLiteral("error"), code));
            break;
        // One null stands for the command object and the other for the info, which leaves nowhere
        // for a code to come from.
        case ErrorWithoutCode:
            peer.sendCommand(0, QStringLiteral("_error"), 1, PeerAmf::null() + PeerAmf::null());
            break;
        case ResultWithoutSuccess:
            peer.sendCommand(0, QStringLiteral("_result"), 1,
                             props +
                                 PeerAmf::status(QStringLiteral("status"),
                                                 QStringLiteral("NetConnection.Connect.Maybe")));
            break;
        case StatusBeforeAnswer:
            peer.sendCommand(0, QStringLiteral("onStatus"), 0,
                             PeerAmf::null() + PeerAmf::status(QStringLiteral("error"), code));
            break;
        case CloseBeforeAnswer:
            peer.closeClient();
            break;
        case CloseAfterSuccess:
            peer.closeClient();
            break;
        case StatusAfterSuccess:
            peer.sendCommand(0, QStringLiteral("onStatus"), 0,
                             PeerAmf::null() + PeerAmf::status(QStringLiteral("error"), code));
            break;
        default:
            break;
        }
    });
    QString url = peer.url();
    if (script == RefusedPort) {
        // Port 0 lets the system pick a free port. The listener is closed at the end of this
        // block, after its number has been put in the address, so the connection attempt then
        // finds nobody listening there.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        url = QStringLiteral("rtmp://127.0.0.1:%1/live").arg(closed.serverPort());
    } else if (script == NotRtmp) {
        url = QStringLiteral("http://127.0.0.1/live");
    }
    f.nc.connect(url, kArgs);
    QVERIFY(f.rec.codes.isEmpty());
    // Waiting on the length alone shows a wrong code in the final comparison at once, instead of
    // as a timeout here.
    QTRY_COMPARE(f.rec.codes.size(), expected.size());
    // With a refused port or another scheme no client ever reaches the peer, so there is no
    // disconnection to wait for.
    if (!upAfter && peer.hasClient())
        QTRY_VERIFY(peer.clientGone());
    f.settle();
    QCOMPARE(f.rec.codes, expected); // and nothing after
    QCOMPARE(f.nc.connected(), upAfter);
}

// Only getMobileId and getPlayingInfo may be answered, and only when the call carries a nonzero
// transaction id. The other calls get neither _result nor _error, and the server's stop and close
// must not affect the connection.
void TestNetConnection::answersOnlyAllowedServerCalls()
{
    Fixture f;
    Client client;
    client.info = {QStringLiteral("mob-1"),
                   QStringLiteral("apps-7"),
                   QStringLiteral("guest"),
                   QStringLiteral("42"),
                   37.5,
                   127.25,
                   QStringLiteral("c-9"),
                   QStringLiteral("Title"),
                   QStringLiteral("HD"),
                   QStringLiteral("rtmp://media/live"),
                   QStringLiteral("hd"),
                   QStringLiteral("tok-1")};
    f.nc.setClient(&client);
    QVERIFY(f.up());
    // The command object followed by one argument. The client's methods take none, so this also
    // shows that an extra argument doesn't prevent the answer.
    const QByteArray arg = PeerAmf::null() + PeerAmf::str(QStringLiteral("x"));
    f.peer.sendCommand(0, QStringLiteral("getMobileId"), 5, arg);
    f.peer.sendCommand(0, QStringLiteral("getPlayingInfo"), 6, arg);
    f.peer.sendCommand(0, QStringLiteral("onBWCheck"), 7, PeerAmf::null());
    f.peer.sendCommand(0, QStringLiteral("onBWDone"), 0, PeerAmf::null() + PeerAmf::num(1));
    f.peer.sendCommand(0, QStringLiteral("stop"), 8, arg);
    f.peer.sendCommand(0, QStringLiteral("close"), 9, PeerAmf::null());
    f.peer.sendCommand(0, QStringLiteral("getMobileId"), 0, arg); // no answer without an id
    // Works as a fence: messages on one connection are handled in order, so once answer 10 is
    // back, the calls before it have been dealt with and a missing answer is final.
    f.peer.sendCommand(0, QStringLiteral("getMobileId"), 10, arg);
    QTRY_VERIFY(!f.peer.commands(QStringLiteral("_result")).isEmpty() &&
                f.peer.commands(QStringLiteral("_result")).last().txn() == 10);

    const QList<PeerMessage> answers = f.peer.commands(QStringLiteral("_result"));
    // Transactions 5, 6 and 10. Calls 7, 8 and 9 and the getMobileId with id 0 leave no trace.
    QCOMPARE(answers.size(), 3);
    QCOMPARE(answers[0].txn(), 5.0);
    QCOMPARE(answers[0].values.at(3).kind, quint8(0x02));
    QCOMPARE(answers[0].values.at(3).text, QStringLiteral("mob-1"));
    QCOMPARE(answers[1].txn(), 6.0);
    const PeerValue& list = answers[1].values.at(3);
    QCOMPARE(list.kind, quint8(0x0A)); // strict array
    QCOMPARE(list.items.size(), 12);
    for (int i = 0; i < 12; ++i) {
        // Indexes 4 and 5 of info hold the doubles 37.5 and 127.25, and the rest are strings.
        QCOMPARE(list.items[i].kind, quint8(i == 4 || i == 5 ? 0x00 : 0x02));
        if (i == 4 || i == 5)
            QCOMPARE(list.items[i].number, client.info[i].toDouble());
        else
            QCOMPARE(list.items[i].text, client.info[i].toString());
    }
    QCOMPARE(answers[2].txn(), 10.0);
    QVERIFY(f.peer.commands(QStringLiteral("_error")).isEmpty());
    QVERIFY(f.nc.connected());
    QCOMPARE(f.rec.codes, QStringList{S::CONNECT_SUCCESS});

    client.info.clear(); // nothing plays
    f.peer.sendCommand(0, QStringLiteral("getPlayingInfo"), 11, arg);
    QTRY_COMPARE(f.peer.commands(QStringLiteral("_result")).size(), 4);
    // An empty list has to arrive as a strict array without items, not as null, so the server can
    // read the answer the same way in both cases.
    const PeerValue empty = f.peer.commands(QStringLiteral("_result")).last().values.at(3);
    QCOMPARE(empty.kind, quint8(0x0A));
    QVERIFY(empty.items.isEmpty());
}

void TestNetConnection::pingWindowAndAcknowledgement()
{
    Fixture f;
    QVERIFY(f.up());
    // The peer announced a window of 5000000 with Set Peer Bandwidth: we take it as ours.
    auto sent = [&](quint8 type) {
        // Collects the payloads of one message type in order, read anew from the peer on each
        // call, so it can be polled by the QTRY macros.
        QList<QByteArray> out;
        for (const PeerMessage& m : f.peer.received())
            if (m.type == type)
                out << m.payload;
        return out;
    };
    QTRY_COMPARE(sent(5), QList<QByteArray>{u32(5000000)});

    // User control event 6 is a ping request with a four-byte timestamp. The answer is event 7
    // with the same four bytes.
    f.peer.send(4, 0, hex("0006 01020304"), 0, 2);
    QTRY_COMPARE(sent(4), QList<QByteArray>{hex("0007 01020304")});

    // Window Acknowledgement Size: from here on the client owes an acknowledgement for each 1000
    // bytes read. The 1500-byte message passes that mark, and its bytes count although stream 9
    // has no sink.
    f.peer.send(5, 0, u32(1000), 0, 2);
    f.peer.send(8, 9, QByteArray(1500, 'a')); // a stream nobody listens to
    QTRY_COMPARE(sent(3).size(), 1);
    const quint32 seq = quint32(rd32(sent(3).first()));
    // The sequence number counts from the first byte of the connection. The handshake contributes
    // 1 + 1536 + 1536 = 3073 bytes, so a count begun after it would fall short.
    QVERIFY(seq >= 1500 + 3073);
    QVERIFY(f.nc.connected());
}

void TestNetConnection::closeWhileConnecting_data()
{
    QTest::addColumn<bool>("handshakeAnswered");
    QTest::newRow("in the handshake") << false;
    QTest::newRow("waiting for the connect answer") << true;
}

// Closing an attempt that hasn't succeeded is silent: neither Failed nor Closed is reported, while
// the peer still sees the socket go.
void TestNetConnection::closeWhileConnecting()
{
    QFETCH(bool, handshakeAnswered);
    Fixture f;
    if (handshakeAnswered)
        f.peer.connectAnswer = ScriptedPeer::ConnectAnswer::None;
    else
        f.peer.handshake = ScriptedPeer::Handshake::Silent;
    f.nc.connect(f.peer.url(), kArgs);
    // Each row waits for its own stage: the connect command shows that the handshake is over,
    // whereas a silent peer can only show that the socket was accepted.
    if (handshakeAnswered)
        QTRY_VERIFY(!f.peer.commands(QStringLiteral("connect")).isEmpty());
    else
        QTRY_VERIFY(f.peer.hasClient());
    f.nc.close();
    QVERIFY(!f.nc.connected());
    QTRY_VERIFY(f.peer.clientGone());
    f.settle();
    QVERIFY(f.rec.codes.isEmpty());
    f.nc.close(); // again: harmless
}

// Three separate cases, each with a fresh fixture: a plain close, a reuse straight after it, and a
// close after the listener was removed.
void TestNetConnection::closeAfterSuccess()
{
    {
        Fixture f;
        QVERIFY(f.up());
        f.nc.close();
        QVERIFY(!f.nc.connected());
        // connected() drops at once but the code comes later through the event loop. The
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QTRY_COMPARE(f.rec.codes, (QStringList{S::CONNECT_SUCCESS, S::CONNECT_CLOSED}));
    }
    { // reused at once: the new attempt does not hear of the old one's end
        Fixture f;
        QVERIFY(f.up());
        f.nc.close();
        // The Closed of the first connection is still due at this point. Starting a new attempt
        // cancels it, so the list shows two Successes and no Closed between them.
        f.nc.connect(nullptr);
        QTRY_COMPARE(f.rec.codes, (QStringList{S::CONNECT_SUCCESS, S::CONNECT_SUCCESS}));
        f.settle();
        QCOMPARE(f.rec.codes.size(), 2);
    }
    { // the owner detached first: nothing at all
        Fixture f;
        QVERIFY(f.up());
        f.nc.removeEventListener(S::NET_STATUS, &f.rec, &Recorder::onStatus);
        f.nc.close();
        f.peer.closeClient();
        f.settle();
        QCOMPARE(f.rec.codes, QStringList{S::CONNECT_SUCCESS});
    }
}

// The peer accepts the socket but never answers the handshake, so only the client's own timer can
// end the attempt.
void TestNetConnection::connectTimeout()
{
    QCOMPARE(NetConnection().connectTimeout(), 10000);
    Fixture f;
    f.peer.handshake = ScriptedPeer::Handshake::Silent;
    f.nc.setConnectTimeout(300);
    QElapsedTimer clock;
    clock.start();
    f.nc.connect(f.peer.url(), kArgs);
    // The limit of 5 seconds lies below the default of 10, so passing proves that the 300 ms
    // setting was the one used. The clock starts before connect(), which makes 300 a true lower
    // bound.
    QTRY_COMPARE_WITH_TIMEOUT(f.rec.codes, QStringList{S::CONNECT_FAILED}, 5000);
    QVERIFY(clock.elapsed() >= 300);
    QTRY_VERIFY(f.peer.clientGone());
}

// Connecting to null gives a connection without a server. It reports the same codes as a real one,
// also from the event loop, and hands out stream id 0.
void TestNetConnection::plainConnection()
{
    Fixture f;
    f.nc.connect(nullptr);
    QVERIFY(f.rec.codes.isEmpty());
    QVERIFY(!f.nc.connected());
    QTRY_COMPARE(f.rec.codes, QStringList{S::CONNECT_SUCCESS});
    QVERIFY(f.nc.connected());
    QVERIFY(f.nc.isPlain());
    // Starts at a value no answer gives, so the callback's 0 can be told from a callback that
    // hasn't run. The two ids further down in streamsOnOneConnection() use the same trick.
    quint32 id = 99;
    f.nc.createStream(&f.rec, [&](quint32 streamId) { id = streamId; });
    QTRY_COMPARE(id, 0u);
    f.nc.close();
    QTRY_COMPARE(f.rec.codes, (QStringList{S::CONNECT_SUCCESS, S::CONNECT_CLOSED}));
}

// Follows two streams over one socket: ids are handed out, commands go out on the right stream,
// incoming messages reach the sink of their own stream, and failed or abandoned createStream calls
// still get a callback.
void TestNetConnection::streamsOnOneConnection()
{
    Fixture f;
    QVERIFY(f.up());
    QList<quint32> ids;
    f.nc.createStream(&f.rec, [&](quint32 id) { ids << id; });
    f.nc.createStream(&f.rec, [&](quint32 id) { ids << id; });
    QTRY_COMPARE(ids, (QList<quint32>{1, 2}));
    Sink one, two;
    f.nc.attachStream(1, &one);
    f.nc.attachStream(2, &two);

    // Stream commands go out with transaction 0 and a null command object, so the arguments begin
    // at index 3 of the decoded values.
    f.nc.sendCommand(2, QStringLiteral("play"),
                     {AmfValue::string(QStringLiteral("hd")), AmfValue::number(-2000)});
    f.nc.sendUserControl(Rtmp::SetBufferLength, 2, 1500);
    QTRY_VERIFY(!f.peer.commands(QStringLiteral("play")).isEmpty());
    const PeerMessage play = f.peer.commands(QStringLiteral("play")).first();
    QCOMPARE(play.streamId, 2u);
    QCOMPARE(play.txn(), 0.0);
    QCOMPARE(play.values.at(2).kind, quint8(0x05));
    QCOMPARE(play.values.at(3).text, QStringLiteral("hd"));
    // Set Buffer Length is event 3 followed by the stream id and the milliseconds, each in four
    // bytes: 1500 is 0x5dc.
    QTRY_VERIFY(
        std::any_of(f.peer.received().cbegin(), f.peer.received().cend(), [](const PeerMessage& m) {
            return m.type == 4 && m.payload == hex("0003 00000002 000005dc");
        }));

    f.peer.send(8, 1, "a1", 40, 4);
    f.peer.send(9, 2, "v1", 40, 5);
    f.peer.send(9, 3, "lost", 40, 5); // no sink
    f.peer.sendCommand(2, QStringLiteral("onStatus"), 0,
                       PeerAmf::null() + PeerAmf::status(QStringLiteral("status"),
                                                         QStringLiteral("NetStream.Play.Start")));
    f.peer.send(
        18, 1,
        PeerAmf::str(QStringLiteral("onMetaData")) +
            PeerAmf::ecma({{QStringLiteral("title"), PeerAmf::str(QStringLiteral("News"))}}));
    // User control messages travel on stream 0, so the sink has to be found by the stream id in
    // the payload, here 2.
    f.peer.send(4, 0, hex("0000 00000002"), 0, 2); // Stream Begin 2
    // An aggregate of two tags at 1000 and 1040, moved to the message's 500.
    const QByteArray tags = hex("08 000002 0003e8 00 000000") + "a2" + u32(13) +
                            hex("09 000002 000410 00 000000") + "v2" + u32(13);
    f.peer.send(22, 1, tags, 500, 6);
    // The last message sent. Once it is in the log, everything written before it has been
    // delivered, so both logs can be compared without further waiting.
    f.peer.send(8, 1, "end", 600, 4);
    QTRY_VERIFY(one.log.contains(QStringLiteral("audio 600 end")));
    QCOMPARE(one.log,
             (QStringList{QStringLiteral("audio 40 a1"), QStringLiteral("data onMetaData News"),
                          QStringLiteral("audio 500 a2"), QStringLiteral("video 540 v2"),
                          QStringLiteral("audio 600 end")}));
    QCOMPARE(two.log, (QStringList{QStringLiteral("video 40 v1"),
                                   QStringLiteral("status NetStream.Play.Start"),
                                   QStringLiteral("event 0")}));

    // A refused createStream, and one that the connection's end leaves unanswered.
    f.peer.answerCreateStream = false;
    quint32 refused = 99;
    f.nc.createStream(&f.rec, [&](quint32 id) { refused = id; });
    QTRY_COMPARE(f.peer.commands(QStringLiteral("createStream")).size(), 3);
    // The refusal must carry the transaction id of the request, since that is how it finds its
    // callback. A refused stream is reported as id 0.
    f.peer.sendCommand(
        0, QStringLiteral("_error"), f.peer.commands(QStringLiteral("createStream")).last().txn(),
        PeerAmf::null() +
            PeerAmf::status(QStringLiteral("error"), QStringLiteral("NetConnection.Call.Failed")));
    QTRY_COMPARE(refused, 0u);
    quint32 pending = 99;
    f.nc.createStream(&f.rec, [&](quint32 id) { pending = id; });
    QTRY_COMPARE(f.peer.commands(QStringLiteral("createStream")).size(), 4);
    // Detached before the connection ends, so that its log can show that a detached sink isn't
    // told of the closing.
    f.nc.detachStream(2);
    f.peer.closeClient();
    QTRY_COMPARE(f.rec.codes, (QStringList{S::CONNECT_SUCCESS, S::CONNECT_CLOSED}));
    // The unanswered request is completed with 0 when the connection ends, so a caller isn't left
    // waiting.
    QTRY_COMPARE(pending, 0u);
    QCOMPARE(one.log.last(), QStringLiteral("closed"));
    QVERIFY(!two.log.contains(QStringLiteral("closed"))); // it had detached
}

// Each input is listed twice, once before the connect answer and once after Success, because the
// code the owner must see differs between the two.
void TestNetConnection::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("afterSuccess");
    QTest::addColumn<bool>("thenClose");
    QByteArray deep = hex("02 0008") + "onStatus" + hex("00 0000000000000000 05");
    // Each round opens an object whose key "a" holds the next object, and none of them is closed.
    for (int i = 0; i < 100; ++i)
        deep += hex("03 0001 61");
    auto command = [](const QByteArray& b) -> QByteArray {
        return h0(3, 0, quint32(b.size()), 20, 0) + b;
    };
    // Read as a chunk header, 'G' is 0x47: fmt 1 on chunk stream 7, a header type that relies on
    // an earlier message of the same chunk stream.
    const QByteArray bad = "GET / HTTP/1.1\r\n\r\n";
    for (bool after : {false, true}) {
        const char* when = after ? "after Success: " : "before the answer: ";
        auto row = [&](const char* name) {
            // Returned as a pointer because a lambda with a deduced return type would copy the
            // row, and the values would then be streamed into the copy.
            return &QTest::newRow(QByteArray(QByteArray(when) + name).constData());
        };
        *row("garbage") << bad << after << false;
        *row("message of 16 MB") << h0(3, 0, 0xFFFFFF, 9, 1) << after << false;
        *row("chunk size 0") << h0(2, 0, 4, 1, 0) + u32(0) << after << false;
        *row("deeply nested AMF") << command(deep) << after << false;
        *row("string longer than its command") << command(hex("02 0100 6162")) << after << false;
        *row("unknown message type") << h0(3, 0, 1, 0x30, 0) + "x" << after << false;
        *row("short user control") << h0(2, 0, 3, 4, 0) + hex("000600") << after << false;
        *row("aggregate tag beyond its message")
            << h0(3, 0, 11, 22, 1) + hex("09 0000ff 000000 00 000000") << after << false;
        *row("closed mid-message") << h0(3, 0, 300, 9, 1) + QByteArray(100, 'v') << after << true;
        *row("closed mid-header") << hex("03 0000") << after << true;
    }
}

// Whatever the input, the result has to be one code and a closed socket: Failed if the connection
// never came up, Closed if it had.
void TestNetConnection::badInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, afterSuccess);
    QFETCH(bool, thenClose);
    Fixture f;
    Sink sink;
    // The media and aggregate rows use stream 1, so they have a real receiver and can't be dropped
    // just for lack of a sink.
    f.nc.attachStream(1, &sink);
    if (afterSuccess) {
        QVERIFY(f.up());
    } else {
        f.peer.connectAnswer = ScriptedPeer::ConnectAnswer::None;
        f.nc.connect(f.peer.url(), kArgs);
        QTRY_VERIFY(!f.peer.commands(QStringLiteral("connect")).isEmpty());
    }
    f.peer.sendRaw(bytes);
    // The last two rows are merely incomplete: 100 of 300 payload bytes, or two bytes of an
    // 11-byte header. More could still follow, so only the end of the socket settles them.
    if (thenClose)
        f.peer.closeClient();
    const QString expected = afterSuccess ? S::CONNECT_CLOSED : S::CONNECT_FAILED;
    QTRY_VERIFY(f.rec.codes.contains(expected));
    QTRY_VERIFY(f.peer.clientGone());
    f.settle();
    // Counted after settling, since a protocol error and the socket's closing that follows it
    // could each produce a report.
    QCOMPARE(f.rec.codes.count(expected), 1);
    QVERIFY(!f.nc.connected());
}

// The listener destroys the connection while it is still working through received data. The Client
// is on the stack and outlives it, and nothing after the handler uses nc again.
void TestNetConnection::ownerDeletesInsideHandler()
{
    ScriptedPeer peer;
    Client client;
    auto* nc = new NetConnection;
    nc->setClient(&client);
    bool deleted = false;
    nc->addEventListener(S::NET_STATUS, [&](const Event&) {
        delete nc; // the rest of the same read must not touch it
        deleted = true;
    });
    peer.connectAnswer = ScriptedPeer::ConnectAnswer::None;
    QObject::connect(&peer, &ScriptedPeer::messageReceived, &peer, [&] {
        if (peer.received().last().name() != QLatin1String("connect"))
            return;
        peer.sendRaw(QByteArray()); // answer and a call in one write
        const QByteArray ok = PeerAmf::str(QStringLiteral("_result")) + PeerAmf::num(1) +
                              PeerAmf::null() +
                              PeerAmf::status(QStringLiteral("status"), S::CONNECT_SUCCESS);
        const QByteArray call =
            PeerAmf::str(QStringLiteral("getMobileId")) + PeerAmf::num(4) + PeerAmf::null();
        // Both messages go out together so that the call can already be in the client's buffer
        // when Success triggers the deletion. No answer to it may come back.
        peer.sendRaw(h0(3, 0, quint32(ok.size()), 20, 0) + ok +
                     h0(3, 0, quint32(call.size()), 20, 0) + call);
    });
    nc->connect(peer.url(), kArgs);
    QTRY_VERIFY(deleted);
    QTRY_VERIFY(peer.clientGone());
    QVERIFY(peer.commands(QStringLiteral("_result")).isEmpty());
}

// The first call happens before connecting and must leave no code, which up() verifies by
// accepting nothing but a single Success. Once up, the code is reported inside the call, so no
// waiting is needed.
void TestNetConnection::networkChange()
{
    Fixture f;
    f.nc.notifyNetworkChange(); // not up: nothing
    QVERIFY(f.up());
    f.nc.notifyNetworkChange();
    QCOMPARE(f.rec.codes, (QStringList{S::CONNECT_SUCCESS, S::CONNECT_NETWORKCHANGE}));
    QVERIFY(f.nc.connected());
}

// A server that stops reading while it floods the client with requests: answers that
// supersede each other (pings) are held back to one, others fill the send queue up to its
// cap and the connection is dropped as lost. What the client holds stays bounded.
void TestNetConnection::floodWhileNotReading_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<bool>("dropped");
    // The unit is a complete message, 12 header bytes and 6 of payload, so repeating it yields a
    // valid stream. A newer pong makes an older unsent one pointless, hence no drop is expected.
    QTest::newRow("ping requests") << h0(2, 0, 6, 4, 0) + hex("0006 00000001") << false;
    const QByteArray call = PeerAmf::str(QStringLiteral("getMobileId")) + PeerAmf::num(5) +
                            PeerAmf::null();
    QTest::newRow("server calls") << h0(3, 0, quint32(call.size()), 20, 0) + call << true;
}

// Floods the client while its output is blocked, then judges the outcome by the codes, the number
// of answers and the peak memory.
void TestNetConnection::floodWhileNotReading()
{
    QFETCH(QByteArray, unit);
    QFETCH(bool, dropped);
    constexpr qint64 FloodBytes = 32 * 1024 * 1024;
    Fixture f;
    Client client;
    f.nc.setClient(&client);
    QVERIFY(f.up());
    f.settle();
    // Reset after the connection has settled, so the growth measured at the end belongs to the
    // flood and not to connecting.
    QVERIFY(peakmemory::reset());
    const long before = peakmemory::residentKb();
    f.peer.setReading(false);
    QElapsedTimer clock;
    clock.start();
    f.peer.flood(unit, FloodBytes);
    if (dropped) {
        QTRY_VERIFY_WITH_TIMEOUT(f.rec.codes.contains(S::CONNECT_CLOSED), 30000);
        qInfo("dropped %lld ms after the flood began", clock.elapsed());
        QCOMPARE(f.rec.codes, (QStringList{S::CONNECT_SUCCESS, S::CONNECT_CLOSED}));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(f.peer.floodDone(), 30000);
        // A timestamp that differs from the flood's 00000001, so its pong can be recognised. The
        // peer reads again only afterwards, to let the backlog drain.
        f.peer.send(4, 0, hex("0006 0000abcd"), 0, 2);
        f.peer.setReading(true);
        auto pongs = [&] {
            qsizetype n = 0;
            for (const PeerMessage& m : f.peer.received())
                n += m.type == 4;
            return n;
        };
        auto lastPong = [&] {
            // Searches from the end, because the question is whether the newest ping was answered
            // last, not whether its answer appears somewhere.
            for (qsizetype i = f.peer.received().size() - 1; i >= 0; --i)
                if (f.peer.received()[i].type == 4)
                    return f.peer.received()[i].payload;
            return QByteArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(lastPong(), hex("0007 0000abcd"), 30000);
        // 33554432 / 18 gives 1864135 pings, so fewer than 466033 answers may arrive. Some do get
        // through, as the socket buffers take answers until they are full.
        const qsizetype pings = FloodBytes / unit.size();
        qInfo("%lld pings: %lld answers", qlonglong(pings), qlonglong(pongs()));
        QVERIFY2(pongs() < pings / 4, qPrintable(QString::number(pongs())));
        QVERIFY(f.nc.connected());
    }
    // Peer and client share this process, so the figure covers both. The limit of 16 MB is half
    // the flood, which a client holding on to all of it would exceed.
    const long grownKb = peakmemory::peakKb() - before;
    qInfo("flood of %lld MB: peak resident memory grew by %ld kB", FloodBytes >> 20, grownKb);
    QVERIFY2(grownKb < 16 * 1024, qPrintable(QString::number(grownKb)));
}

// A window of one byte asks for an acknowledgement after every read; while the server does
// not read, one waits to be sent and the next one counts everything read by then.
void TestNetConnection::acknowledgementsDoNotQueueUp()
{
    Fixture f;
    QVERIFY(f.up());
    f.settle();
    f.peer.send(5, 0, u32(1), 0, 2);
    f.settle();
    f.peer.setReading(false);
    // A device's small send buffer: the kernel soon holds all it takes, and what follows
    // waits in the client.
    QVERIFY(shrinkSendBuffer(f.peer.clientPort()));
    // Enough reads that one queued acknowledgement apiece would stand out clearly from the few
    // expected.
    constexpr int Messages = 20000;
    int left = Messages;
    // One small message a pass of the loop, so the client reads (and acknowledges) each.
    QTimer pace;
    // A zero-interval timer fires once per pass of the event loop, which leaves the client a turn
    // between messages. Sending them in a plain loop would let it read many at once and owe far
    // fewer acknowledgements.
    QObject::connect(&pace, &QTimer::timeout, [&] {
        f.peer.send(8, 9, QByteArray(8, 'a'));
        if (--left == 0)
            pace.stop();
    });
    pace.start(0);
    QTRY_VERIFY_WITH_TIMEOUT(left == 0, 60000);
    f.settle();
    // One more message after the blocked phase, so an acknowledgement that covers everything sent
    // is due. It is the extra one in Messages + 1.
    f.peer.send(8, 9, QByteArray(8, 'b'));
    f.peer.setReading(true);
    auto acks = [&] {
        QList<quint32> out;
        for (const PeerMessage& m : f.peer.received())
            if (m.type == 3)
                out << rd32(m.payload);
        return out;
    };
    // The last one counts every byte the peer wrote (the handshake's 3073 included).
    const quint32 total = 3073 + quint32(Messages + 1) * 20 + 16;
    QTRY_VERIFY_WITH_TIMEOUT(!acks().isEmpty() && acks().last() >= total, 30000);
    qInfo("%d one-message reads: %lld acknowledgements", Messages + 1, qlonglong(acks().size()));
    // An acknowledgement per read would make about 20001, and the limit is 5000. Staying below it
    // means that waiting ones were merged instead of queued.
    QVERIFY2(acks().size() < Messages / 4, qPrintable(QString::number(acks().size())));
    QVERIFY(f.nc.connected());
}

// Runs the tests under a QCoreApplication: the sockets and timers need an event loop but no
// display.
QTEST_GUILESS_MAIN(TestNetConnection)
#include "tst_NetConnection.moc"
