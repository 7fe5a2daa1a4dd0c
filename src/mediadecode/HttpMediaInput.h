#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <memory>

class MediaPlayback;
struct HttpMediaDelivery;
struct HttpReaderShared;

// Receives what an HttpMediaInput reads, on the GUI thread, in order. A receiver may close
// or delete the input inside any call.
class HttpMediaReceiver
{
public:
    virtual ~HttpMediaReceiver() = default;
    // The address was opened and holds playable audio or video; its tags and stream facts.
    virtual void httpMediaOpened(const QVariantMap& metadata) = 0;
    // Nothing playable there: refused, missing (404), unreadable or timed out.
    virtual void httpMediaNotFound(const QString& reason) = 0;
    // An FLV tag body: type 8 audio, 9 video; sequence headers come before their data.
    virtual void httpMediaTag(int type, quint32 timestamp, const QByteArray& body) = 0;
    // The end of the data.
    virtual void httpMediaEnded() = 0;
    // Reading broke off after the start.
    virtual void httpMediaFailed(const QString& reason) = 0;
};

// Reads an HTTP media address (progressive FLV or MP4, HLS playlists with MPEG-TS
// segments, MP3 and other audio streams) with libavformat on a thread of its own, and hands
// H.264, AAC and MP3 on as FLV tag bodies, so the stream's MediaPlayback decodes and
// presents them as it does RTMP media. Reading stays a little ahead of the playhead (the
// buffer time plus ReadAheadMs), so a file is not pulled in whole.
//
// Inputs are opened with a protocol and format whitelist (HTTP and HTTPS only, with
// certificate checks), bounded probing and time-outs; close() and the destructor never
// wait for the reader: it is interrupted and ends by itself.
class HttpMediaInput : public QObject
{
    Q_OBJECT
public:
    static constexpr int OpenTimeoutMs = 10000;
    // No data for this long ends the stream (an HLS reader waits a segment's length).
    static constexpr int StallTimeoutMs = 20000;
    static constexpr qint64 ReadAheadMs = 1500;
    static constexpr qint64 MaxReadAheadMs = 60000;

    // `playback` is read for the buffer (not owned); `receiver` gets everything.
    HttpMediaInput(const MediaPlayback* playback, HttpMediaReceiver* receiver,
                   QObject* parent = nullptr);
    ~HttpMediaInput() override;

    // Starts reading `url`; `startSeconds` > 0 seeks there once it is open.
    void open(const QString& url, double startSeconds = 0);
    // What was read ahead is dropped; tags from the new position follow.
    void seek(double seconds);
    // Stops reading; nothing more is delivered.
    void close();

private:
    void publish();
    void deliver(quint64 gen, HttpMediaDelivery d);

    const MediaPlayback* m_playback;
    HttpMediaReceiver* m_receiver;
    std::shared_ptr<HttpReaderShared> m_shared;
    QTimer m_publish;
    quint64 m_gen = 1;
    bool m_closed = false;
};
