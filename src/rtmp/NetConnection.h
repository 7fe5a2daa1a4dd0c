#pragma once

// NetConnection: one RTMP connection to a media server, on the one Qt event loop.
//
// Owner side (the players)
//   nc->addEventListener(NetStatusEvent::NET_STATUS, this, &Player::onNetStatus);
//   nc->setClient(this);               // NetConnectionClient: answers the server's calls
//   nc->connect(url, {a1, ..., a7});   // rtmp://host[:port]/app[/inst], extra arguments;
//                                      // rtmps:// over verified TLS (port 443 by default)
//   nc->connect(nullptr);              // no server: plain media addresses (HTTP, HLS)
//   nc->connected();  nc->close();
//   Every status arrives as a NetStatusEvent after the call that caused it has returned:
//   Success, Failed (TCP error, time-out, handshake or protocol fault, or the socket
//   closed before the answer), Rejected / AppShutdown / InvalidApp (the server's _error),
//   Closed (lost after Success, or close() of a connection that was up), NetworkChange
//   (notifyNetworkChange() while up). A listener removed before close() hears nothing.
//
// Stream side (NetStream builds on this; everything below runs on the event loop)
//   createStream(context, cb)
//       sends "createStream"; cb(streamId) on its _result, cb(0) on _error, when the
//       connection is not up, or when it ends first. cb never runs inside the call, and
//       not at all once context is destroyed.
//   attachStream(streamId, sink) / detachStream(streamId)
//       routes incoming messages of that message stream id to the sink (RtmpStreamSink.h):
//       audio (8), video (9), AMF0 data (18, e.g. onMetaData), aggregates (22, unpacked),
//       "onStatus" commands, the User Control events naming the stream, and the end of
//       the connection (the sink is detached first). Messages of streams without a sink
//       are dropped, except media and data on stream 0 while exactly one stream is
//       attached: they go to that stream. A sink detaches before it is destroyed.
//   sendCommand(streamId, name, args)
//       an AMF0 command with transaction 0 and a null command object on that message
//       stream: play, play2, seek, pause, closeStream; deleteStream goes on stream 0.
//   call(name, args, context, cb)
//       a command on stream 0 with a fresh transaction id; cb(ok, values after the command
//       object) on its _result (ok) or _error, cb(false, {}) when the connection ends.
//   sendUserControl(event, streamId, value)
//       a User Control event, e.g. Rtmp::SetBufferLength with the buffer in ms.
//   isPlain(): the connection made with connect(nullptr); it has no server, so streams on
//   it open their media addresses themselves.

#include "foundation/event/EventDispatcher.h"
#include "rtmp/AmfValue.h"
#include "rtmp/NetStatusEvent.h"
#include "rtmp/RtmpMessage.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <functional>

class NetConnectionClient;
class RtmpStreamSink;
class RtmpSession;

class NetConnection : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr int kDefaultConnectTimeoutMs = 10000;
    // Output waiting to be sent beyond this means the server has stopped reading: the
    // connection is dropped as lost.
    static constexpr qint64 kMaxSendQueueBytes = 1024 * 1024;

    using StreamIdCallback = std::function<void(quint32 streamId)>;
    using ResultCallback = std::function<void(bool ok, const QList<AmfValue>& values)>;

    explicit NetConnection(QObject* parent = nullptr);
    ~NetConnection() override;

    // Connects to an rtmp:// or rtmps:// address; args follow the command object of "connect" in
    // order (QString as String, numbers as Number, bool as Boolean). A null or empty url
    // is the plain connection. A connection in use is closed first, without a report.
    void connect(const QString& url, const QVariantList& args = {});
    void connect(std::nullptr_t) { connect(QString()); }
    void close();
    // Ends a connection that no longer works as lost (Closed when it was up, else Failed),
    // as if the socket had gone; the report comes after the call.
    void drop(const QString& why);

    bool connected() const { return m_state == State::Connected; }
    bool isPlain() const { return m_plain; }
    QString uri() const { return m_url; }

    // Not owned; it must outlive the connection or be cleared.
    void setClient(NetConnectionClient* client) { m_client = client; }
    NetConnectionClient* client() const { return m_client; }

    // Reports "NetConnection.Connect.NetworkChange" while up. The platform's network
    // watcher (or a test) calls this; QNetworkInformation is followed when it is loaded.
    void notifyNetworkChange();

    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    int connectTimeout() const { return m_connectTimeoutMs; }

    // Stream seam (see the top of this file).
    void createStream(QObject* context, StreamIdCallback cb);
    void attachStream(quint32 streamId, RtmpStreamSink* sink);
    void detachStream(quint32 streamId);
    void sendCommand(quint32 streamId, const QString& name, const QList<AmfValue>& args);
    void call(const QString& name, const QList<AmfValue>& args, QObject* context,
              ResultCallback cb);
    void sendUserControl(quint16 event, quint32 streamId, quint32 value = 0);

private:
    enum class State
    {
        Idle,
        Connecting, // TCP, handshake, waiting for the connect answer
        Connected,
        Closed,
    };
    struct Pending
    {
        QPointer<QObject> context;
        bool hasContext = false;
        ResultCallback cb;
    };

    void startSession(const QString& host, quint16 port, bool secure);
    void onTcpConnected(RtmpSession* s);
    void onReadyRead(RtmpSession* s);
    void onSocketGone(RtmpSession* s, const QString& why);
    void onBytesWritten(RtmpSession* s);
    bool handleMessage(RtmpSession* s, RtmpMessage&& m);
    bool handleControl(RtmpSession* s, const RtmpMessage& m);
    bool handleCommand(RtmpSession* s, const RtmpMessage& m);
    bool handleConnectAnswer(bool ok, const QList<AmfValue>& values);
    bool handleServerCall(const QString& name, double txn);
    bool routeMedia(RtmpSession* s, quint8 type, quint32 streamId, quint32 timestamp,
                    const QByteArray& payload);
    bool routeAggregate(RtmpSession* s, const RtmpMessage& m);
    void sendMessage(quint32 csid, quint8 type, quint32 streamId, const QByteArray& payload);
    void sendCommandMessage(quint32 streamId, const QString& name, double txn,
                            const QList<AmfValue>& args);
    void sendAckIfDue();
    void protocolError(const QString& why);
    // Ends the session; reports code (if not empty) and tells the sinks.
    void teardown(const QString& code, const QString& description);
    void report(const QString& code, const QString& level, const QString& description,
                const QVariantMap& extra = {});
    void reportLater(const QString& code, const QString& level, const QString& description);
    void failPendingLater();

    State m_state = State::Idle;
    bool m_plain = false;
    QString m_url;
    QString m_app;
    QVariantList m_connectArgs;
    NetConnectionClient* m_client = nullptr;
    RtmpSession* m_session = nullptr;
    QTimer m_connectTimer;
    int m_connectTimeoutMs = kDefaultConnectTimeoutMs;
    QElapsedTimer m_clock;
    quint64 m_generation = 0; // bumps with every connect and close
    double m_nextTxn = 2;     // 1 is connect's
    QHash<qint64, Pending> m_pending;
    QHash<quint32, RtmpStreamSink*> m_sinks;
    bool m_streamZeroTraced = false; // once per connection
};
