#pragma once

// NetStream: one media stream on a NetConnection, with its own message stream id, status
// events (NetStatusEvent on this object), metadata client, video surface and volume.
//
//   auto* ns = new NetStream(nc);      // sends createStream; calls made before its answer
//   ns->addEventListener(...);         // are sent in order once the id is known
//   ns->setClient(client);
//   ns->setBufferTime(0.1);
//   ns->attachVideo(surface);          // a QObject implementing VideoFrameSink
//   ns->play(name);  ns->seek(12.5);  ns->pause();  ns->resume();  ns->close();
//
// Status codes come from the server's onStatus, and from the client itself:
// "NetStream.Buffer.Full", "NetStream.Buffer.Empty", "NetStream.Buffer.Flush" and
// "NetStream.Video.DimensionChange". "NetStream.Failed" reports a stream the server would
// not create. On a connection without a server (connect(nullptr)) the stream plays an
// HTTP address (progressive FLV or MP4, an HLS playlist, an MP3 stream) with the same
// reports: Play.Start once it is open (its metadata follows), Play.StreamNotFound when it
// cannot be, Play.Stop at its end, "NetStream.Play.Failed" when reading breaks off. Every report is
// dispatched synchronously on the GUI thread; a listener may close or delete the stream inside it.

#include "foundation/event/EventDispatcher.h"
#include "mediadecode/HttpMediaInput.h"
#include "rtmp/NetStatusEvent.h"
#include "rtmp/RtmpStreamSink.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class MediaPlayback;
class NetConnection;
class NetStreamClient;

struct NetStreamInfo
{
    qint64 videoBytesPerSecond = 0;
    qint64 audioBytesPerSecond = 0;
    qint64 videoByteCount = 0;
    qint64 audioByteCount = 0;
};

struct NetStreamPlayOptions
{
    QString streamName;
    QString oldStreamName;
    QString transition; // "switch", ...
    double start = -2;
};

class NetStream : public QObject,
                  public EventDispatcher,
                  public RtmpStreamSink,
                  private HttpMediaReceiver
{
    Q_OBJECT
public:
    static inline const QString PLAY_START = QStringLiteral("NetStream.Play.Start");
    static inline const QString PLAY_STOP = QStringLiteral("NetStream.Play.Stop");
    static inline const QString PLAY_STREAMNOTFOUND =
        QStringLiteral("NetStream.Play.StreamNotFound");
    static inline const QString PLAY_UNPUBLISHNOTIFY =
        QStringLiteral("NetStream.Play.UnpublishNotify");
    static inline const QString PLAY_FAILED = QStringLiteral("NetStream.Play.Failed");
    static inline const QString FAILED = QStringLiteral("NetStream.Failed");

    // A play the server neither starts nor feeds within this time (setting
    // "rtmp/play_timeout_ms") has failed: the connection is dropped as lost, so its owner
    // reconnects.
    static constexpr int kDefaultPlayTimeoutMs = 10000;

    explicit NetStream(NetConnection* connection, QObject* parent = nullptr);
    ~NetStream() override;

    void setClient(NetStreamClient* client) { m_client = client; }
    NetStreamClient* client() const { return m_client; }

    // Seconds of media to hold before playing. Sent to the server as SetBufferLength.
    void setBufferTime(double seconds);
    double bufferTime() const { return m_bufferTime; }

    // `start`: -2 live or recorded, -1 live only, 0 or more a position in seconds.
    void play(const QString& name, double start = -2);
    void play2(const NetStreamPlayOptions& options);
    void seek(double seconds);
    void pause();
    void resume();
    // Ends the stream on the server; no report follows.
    void close();

    double time() const;
    double bufferLength() const;
    NetStreamInfo info() const;
    int videoWidth() const;
    int videoHeight() const;

    void attachVideo(QObject* sink);
    void setVolume(double level);
    double volume() const;

    quint32 streamId() const { return m_streamId; }
    // Zap stages are logged from this time (MediaPlayback::monotonicMs()); the stream's
    // creation by default.
    void setZapOrigin(qint64 ms) { m_zapOrigin = ms; }
    MediaPlayback* playback() const { return m_playback; }

    // RtmpStreamSink
    void rtmpAudio(quint32 timestamp, const QByteArray& payload) override;
    void rtmpVideo(quint32 timestamp, const QByteArray& payload) override;
    void rtmpData(const QString& name, const QList<AmfValue>& args) override;
    void rtmpStatus(const AmfValue& info) override;
    void rtmpUserControl(quint16 event) override;
    void rtmpConnectionClosed() override;

private:
    // HttpMediaReceiver: the HTTP address of a stream without a server.
    void httpMediaOpened(const QVariantMap& metadata) override;
    void httpMediaNotFound(const QString& reason) override;
    void httpMediaTag(int type, quint32 timestamp, const QByteArray& body) override;
    void httpMediaEnded() override;
    void httpMediaFailed(const QString& reason) override;
    bool isHttp() const { return m_http != nullptr; }
    void endOfData();

    void whenReady(std::function<void()> op);
    void onStreamId(quint32 id);
    void onPlaybackStatus(const QString& code);
    void report(const QVariantMap& info);
    void sendBufferLength();
    void zapStage(const char* stage);
    bool admitMedia(const QByteArray& payload, bool video);
    void sendSeek(double seconds);
    void onPlayTimeout();

    QPointer<NetConnection> m_connection;
    MediaPlayback* m_playback = nullptr;
    HttpMediaInput* m_http = nullptr;
    NetStreamClient* m_client = nullptr;
    quint32 m_streamId = 0;
    bool m_creating = true;
    bool m_closed = false;
    bool m_awaitingBegin = false; // a seek or resume restarted the data
    // A seek before the first sequence header waits for it: a server seeking in a file
    // skips the headers at its start, and the decoders could not be built.
    bool m_headerSeen = false;
    double m_deferredSeek = -1;
    bool m_dropUntilSeek = false;
    double m_bufferTime = 0.1;
    std::vector<std::function<void()>> m_pending;
    int m_depth = 0; // inside a report
    qint64 m_zapOrigin = 0;
    bool m_zapPlaySent = false;
    QTimer m_playWatch; // from play until its start or its first media
};
