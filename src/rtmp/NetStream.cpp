/*
 * Drives one media stream over a connection: commands go out to the server, while media, status
 * and control messages come back in and feed a MediaPlayback that the object owns. On a connection
 * without a server, an HttpMediaInput feeds the same playback instead, and most calls branch on
 * that. Server commands pass through a queue until the stream id arrives, and closing drops
 * whatever is still queued. Reports run listeners synchronously, so code that calls out keeps a
 * guarded pointer and a depth counter, and the destructor reads that counter to choose how to free
 * its helpers.
 */
#include "rtmp/NetStream.h"

#include "mediadecode/MediaPlayback.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStreamClient.h"
#include "rtmp/RtmpMessage.h"
#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

#include <limits>

namespace {
// Converts seconds to whole milliseconds, so 12.5 becomes 12500. Negative input is clamped to 0,
// which is why callers must pass the start values -1 and -2 around this function.
AmfValue ms(double seconds)
{
    return AmfValue::number(std::max(0.0, std::round(seconds * 1000.0)));
}

// The level is "status" by default; the error reports overwrite it with insert() before they
// dispatch.
QVariantMap statusInfo(const QString& code)
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("level"), QStringLiteral("status")}};
}
} // namespace

NetStream::NetStream(NetConnection* connection, QObject* parent)
    : QObject(parent), m_connection(connection), m_playback(new MediaPlayback)
{
    m_zapOrigin = MediaPlayback::monotonicMs();
    bool ok = false;
    const int playTimeout =
        Settings::instance().value(QStringLiteral("rtmp/play_timeout_ms")).toInt(&ok);
    m_playWatch.setSingleShot(true);
    // A setting that is absent, not a number, zero or negative falls back to the default of 10000
    // ms.
    m_playWatch.setInterval(ok && playTimeout > 0 ? playTimeout : kDefaultPlayTimeoutMs);
    QObject::connect(&m_playWatch, &QTimer::timeout, this, &NetStream::onPlayTimeout);
    m_playback->setBufferTime(m_bufferTime);
    QObject::connect(m_playback, &MediaPlayback::status, this, &NetStream::onPlaybackStatus);
    // With m_creating false and no stream id, whenReady() discards operations instead of queueing
    // them for an answer that will not come.
    if (!m_connection || m_connection->isPlain()) {
        // Nothing to create on a connection without a server.
        m_creating = false;
        if (m_connection)
            m_http = new HttpMediaInput(m_playback, this);
        return;
    }
    // The answer is awaited on the connection, so that a stream dropped before it still
    // has its server side deleted.
    NetConnection* nc = m_connection;
    m_connection->createStream(nc, [self = QPointer<NetStream>(this), nc](quint32 id) {
        if (self)
            self->onStreamId(id);
        else if (id != 0 && nc->connected())
            nc->sendCommand(0, QStringLiteral("deleteStream"), {AmfValue::number(id)});
    });
}

// close() comes first because it still needs the playback and the input. The disconnect then keeps
// late playback signals away from an object that is being destroyed.
NetStream::~NetStream()
{
    close();
    QObject::disconnect(m_playback, nullptr, this, nullptr);
    // Inside one of its own reports the playback and the input are still on the stack.
    if (m_depth > 0) {
        m_playback->deleteLater();
        if (m_http)
            m_http->deleteLater();
    } else {
        delete m_playback;
        delete m_http;
    }
}

void NetStream::zapStage(const char* stage)
{
    qCInfo(lcTrace).noquote() << "zap:" << stage << (MediaPlayback::monotonicMs() - m_zapOrigin)
                              << "ms";
}

// The single answer to createStream. An id of 0 means failure: queued calls are dropped, and since
// m_creating is already false, later ones are dropped too.
void NetStream::onStreamId(quint32 id)
{
    m_creating = false;
    if (m_closed) {
        // Closed before the server named the stream: it is deleted there all the same.
        if (id != 0 && m_connection && m_connection->connected())
            m_connection->sendCommand(0, QStringLiteral("deleteStream"), {AmfValue::number(id)});
        return;
    }
    if (id == 0 || !m_connection) {
        qCWarning(lcTrace) << "rtmp: createStream failed";
        m_pending.clear();
        m_playWatch.stop();
        QVariantMap info = statusInfo(FAILED);
        info.insert(QStringLiteral("level"), QStringLiteral("error"));
        report(info);
        return;
    }
    m_streamId = id;
    zapStage("createStream");
    m_connection->attachStream(id, this);
    // The queue is moved to a local before it runs, so code that touches m_pending meanwhile, such
    // as close(), cannot disturb the loop. The id is already set, so a call made now runs at once.
    auto ops = std::move(m_pending);
    m_pending.clear();
    for (auto& op : ops)
        op();
}

// Three outcomes: run now when the id is known, queue while createStream is unanswered, or drop
// silently after a close, a failed creation or a lost connection. Operations use m_connection and
// m_streamId unchecked and rely on this gate.
void NetStream::whenReady(std::function<void()> op)
{
    if (m_closed)
        return;
    if (m_streamId && m_connection)
        op();
    else if (m_creating)
        m_pending.push_back(std::move(op));
}

void NetStream::sendBufferLength()
{
    if (!m_streamId || !m_connection)
        return;
    // 0.1 s is sent as 100. Both ends are clamped before the cast, because converting an
    // out-of-range double to an unsigned integer is undefined in C++.
    const double v = std::round(m_bufferTime * 1000.0);
    // An unsigned millisecond value on the wire.
    const quint32 wire =
        v <= 0 ? 0 : v >= double(std::numeric_limits<quint32>::max()) ? std::numeric_limits<quint32>::max()
                                                                       : quint32(v);
    m_connection->sendUserControl(Rtmp::SetBufferLength, m_streamId, wire);
}

void NetStream::setBufferTime(double seconds)
{
    m_bufferTime = seconds;
    m_playback->setBufferTime(seconds);
    // Without an id nothing is sent here; the play operation sends the then current value right
    // after its command.
    if (m_streamId && !m_closed)
        sendBufferLength();
}

void NetStream::play(const QString& name, double start)
{
    if (m_closed)
        return;
    m_playback->beginZap(m_zapOrigin);
    // The playback gets -1 when there is no positive start position, so -2, -1 and 0 all look the
    // same to it.
    m_playback->restart(start > 0 ? start : -1);
    if (isHttp()) {
        // Every answer comes after the call, from the reader.
        m_http->open(name, start > 0 ? start : 0);
        return;
    }
    // Clears what an earlier play or seek left behind, so that this play waits for its own
    // sequence header and drops nothing.
    m_awaitingBegin = false;
    m_headerSeen = false;
    m_deferredSeek = -1;
    m_dropUntilSeek = false;
    // Started outside the queued operation, so the time spent waiting for the createStream answer
    // counts towards the limit as well.
    m_playWatch.start();
    whenReady([this, name, start] {
        // A position is sent in milliseconds, 12.5 as 12500, but -1 and -2 are modes and go out
        // unchanged; ms() would turn them into 0.
        const AmfValue startValue = start >= 0 ? ms(start) : AmfValue::number(start);
        m_connection->sendCommand(m_streamId, QStringLiteral("play"),
                                  {AmfValue::string(name), startValue});
        sendBufferLength();
        if (!m_zapPlaySent) {
            m_zapPlaySent = true;
            zapStage("play");
        }
    });
}

void NetStream::play2(const NetStreamPlayOptions& o)
{
    // The server switches at a keyframe; what is buffered plays on meanwhile.
    whenReady([this, o] {
        const AmfValue options = AmfValue::object({
            {QStringLiteral("streamName"), AmfValue::string(o.streamName)},
            {QStringLiteral("oldStreamName"), AmfValue::string(o.oldStreamName)},
            {QStringLiteral("start"), o.start >= 0 ? ms(o.start) : AmfValue::number(o.start)},
            {QStringLiteral("len"), AmfValue::number(-1)},
            {QStringLiteral("transition"), AmfValue::string(o.transition)},
        });
        m_connection->sendCommand(m_streamId, QStringLiteral("play2"), {options});
    });
}

void NetStream::seek(double seconds)
{
    if (m_closed)
        return;
    seconds = std::max(0.0, seconds);
    m_playback->restart(seconds);
    if (isHttp()) {
        m_http->seek(seconds);
        return;
    }
    m_awaitingBegin = true;
    // The local clock has already moved to the new position. The command itself is held in
    // m_deferredSeek until admitMedia() sees a header, and a further seek before then simply
    // replaces the position.
    if (!m_headerSeen) {
        m_deferredSeek = seconds;
        m_dropUntilSeek = true;
        return;
    }
    whenReady([this, seconds] { sendSeek(seconds); });
}

void NetStream::sendSeek(double seconds)
{
    m_connection->sendCommand(m_streamId, QStringLiteral("seek"), {ms(seconds)});
}

// Decides whether a tag reaches the playback, and sends the deferred seek on the first header. A
// header has 0 as its second byte plus codec 7 (AVC) in the low four bits for video, or format 10
// (AAC) in the high four for audio. So video 17 00 and audio AF 00 (hex) are headers, while video
// 17 01 is not.
bool NetStream::admitMedia(const QByteArray& payload, bool video)
{
    const auto* p = reinterpret_cast<const uchar*>(payload.constData());
    const bool header = payload.size() >= 2 && p[1] == 0 &&
                        (video ? (p[0] & 0x0f) == 7 : (p[0] >> 4) == 10);
    if (header && !m_headerSeen) {
        m_headerSeen = true;
        if (m_deferredSeek >= 0 && m_streamId && m_connection) {
            sendSeek(m_deferredSeek);
            // Back to -1 so that the next Seek.Notify or StreamBegin is taken as the answer to
            // this seek and ends the dropping.
            m_deferredSeek = -1;
        }
    }
    // Until the seek is under way only the headers pass: the rest is from the start.
    return !m_dropUntilSeek || header;
}

void NetStream::pause()
{
    if (m_closed)
        return;
    m_playback->pause();
    if (isHttp())
        return; // reading stops once it is far enough ahead
    // Taken at the time of the call, so a queued pause still names the position where playback was
    // halted.
    const double at = m_playback->time();
    whenReady([this, at] {
        m_connection->sendCommand(m_streamId, QStringLiteral("pause"),
                                  {AmfValue::boolean(true), ms(at)});
    });
}

void NetStream::resume()
{
    if (m_closed)
        return;
    if (isHttp()) {
        m_playback->resume();
        return;
    }
    // The server sends again from the position given; what was held is dropped.
    const double at = m_playback->time();
    // Read once before the restart, so the playback and the server continue from the same
    // position. A stream that is not paused keeps its buffer.
    if (m_playback->isPaused()) {
        m_playback->restart(at);
        m_awaitingBegin = true;
    }
    m_playback->resume();
    whenReady([this, at] {
        m_connection->sendCommand(m_streamId, QStringLiteral("pause"),
                                  {AmfValue::boolean(false), ms(at)});
    });
}

void NetStream::close()
{
    if (m_closed)
        return;
    // Set before anything else, so a repeated or nested close() returns at once and playback
    // reports raised during the shutdown are swallowed.
    m_closed = true;
    m_pending.clear();
    m_playWatch.stop();
    if (m_http)
        m_http->close();
    m_playback->stop();
    m_playback->setVideoSink(nullptr);
    if (m_connection && m_streamId) {
        // Detaching is local and happens even when the link is down; the two commands need a live
        // connection. closeStream travels on the stream itself, deleteStream on stream 0 with the
        // id as its argument.
        m_connection->detachStream(m_streamId);
        if (m_connection->connected()) {
            m_connection->sendCommand(m_streamId, QStringLiteral("closeStream"), {});
            m_connection->sendCommand(0, QStringLiteral("deleteStream"),
                                      {AmfValue::number(m_streamId)});
        }
    }
}

double NetStream::time() const
{
    return m_playback->time();
}

double NetStream::bufferLength() const
{
    return m_playback->bufferLength();
}

NetStreamInfo NetStream::info() const
{
    const StreamStatistics& s = m_playback->statistics();
    // Filled by position, so the order must match the fields of NetStreamInfo.
    return {s.videoBytesPerSecond(), s.audioBytesPerSecond(), s.videoByteCount(),
            s.audioByteCount()};
}

int NetStream::videoWidth() const
{
    return m_playback->videoWidth();
}

int NetStream::videoHeight() const
{
    return m_playback->videoHeight();
}

void NetStream::attachVideo(QObject* sink)
{
    m_playback->setVideoSink(sink);
}

void NetStream::setVolume(double level)
{
    m_playback->setVolume(level);
}

double NetStream::volume() const
{
    return m_playback->volume();
}

void NetStream::report(const QVariantMap& info)
{
    // A listener may delete this stream during the dispatch, and m_depth is then gone too, hence
    // the check before the decrement. While the count is above 0 the destructor defers freeing the
    // playback and the input.
    QPointer<NetStream> alive(this);
    ++m_depth;
    dispatchEvent(NetStatusEvent(info));
    if (alive)
        --m_depth;
}

void NetStream::onPlaybackStatus(const QString& code)
{
    if (!m_closed)
        report(statusInfo(code));
}

void NetStream::onPlayTimeout()
{
    if (m_closed || !m_connection || !m_connection->connected())
        return;
    qCWarning(lcTrace) << "rtmp: play not started within" << m_playWatch.interval()
                       << "ms; the connection is dropped";
    m_connection->drop(QStringLiteral("play not answered"));
}

void NetStream::rtmpAudio(quint32 timestamp, const QByteArray& payload)
{
    // Any arriving media proves that the server is feeding the play, even a tag that is dropped
    // just below.
    m_playWatch.stop();
    if (!admitMedia(payload, false))
        return;
    // A header let through while dropping does not count as new data, so a StreamEof belonging to
    // the old data is still ignored.
    if (!m_dropUntilSeek)
        m_awaitingBegin = false;
    QPointer<NetStream> alive(this);
    ++m_depth;
    m_playback->pushAudioTag(timestamp, payload);
    if (alive)
        --m_depth;
}

void NetStream::rtmpVideo(quint32 timestamp, const QByteArray& payload)
{
    m_playWatch.stop();
    if (!admitMedia(payload, true))
        return;
    if (!m_dropUntilSeek)
        m_awaitingBegin = false;
    QPointer<NetStream> alive(this);
    ++m_depth;
    m_playback->pushVideoTag(timestamp, payload);
    if (alive)
        --m_depth;
}

void NetStream::rtmpData(const QString& name, const QList<AmfValue>& args)
{
    if (!m_client || m_closed)
        return;
    QVariantMap info = args.isEmpty() ? QVariantMap() : args.first().toVariant().toMap();
    // A publisher's "@setDataFrame" wrapper, passed on as it came by some servers.
    if (name == QLatin1String("@setDataFrame")) {
        // Here the arguments are shifted by one: the first is the name "onMetaData" and the second
        // the metadata object.
        if (args.size() < 2 || args.first().toVariant().toString() != QLatin1String("onMetaData"))
            return;
        m_client->onMetaData(args.at(1).toVariant().toMap());
        return;
    }
    if (name == QLatin1String("onMetaData"))
        m_client->onMetaData(info);
    else if (name == QLatin1String("onCuePoint"))
        m_client->onCuePoint(info);
}

void NetStream::rtmpStatus(const AmfValue& info)
{
    if (m_closed)
        return;
    const QVariantMap map = info.toVariant().toMap();
    const QString code = map.value(QStringLiteral("code")).toString();
    // While a seek is still deferred, a notify cannot be its answer, so dropping goes on.
    if (code == QLatin1String("NetStream.Seek.Notify") && m_deferredSeek < 0)
        m_dropUntilSeek = false;
    // The play is answered: started, or refused with a code of its own.
    if (code == PLAY_START || code == PLAY_STREAMNOTFOUND || code == PLAY_FAILED ||
        code == FAILED)
        m_playWatch.stop();
    QPointer<NetStream> alive(this);
    report(map);
    // The listener may have deleted or closed the stream in the report, so members are not touched
    // before this check.
    if (!alive || m_closed)
        return;
    // The end of the data: what is buffered plays out.
    if (code == PLAY_STOP || code == PLAY_UNPUBLISHNOTIFY)
        endOfData();
}

// Counted like a report, because the playback may signal a status from inside this call and a
// listener may then delete the stream.
void NetStream::endOfData()
{
    QPointer<NetStream> alive(this);
    ++m_depth;
    m_playback->endOfData();
    if (alive)
        --m_depth;
}

void NetStream::httpMediaOpened(const QVariantMap& metadata)
{
    QPointer<NetStream> alive(this);
    report(statusInfo(PLAY_START));
    if (alive && !m_closed && m_client)
        m_client->onMetaData(metadata);
}

void NetStream::httpMediaNotFound(const QString& reason)
{
    // Nothing is left to play, so the playback stops before the report, whereas a failure in
    // mid-read lets the buffered media play out.
    m_playback->stop();
    QVariantMap info = statusInfo(PLAY_STREAMNOTFOUND);
    info.insert(QStringLiteral("level"), QStringLiteral("error"));
    info.insert(QStringLiteral("description"), reason);
    report(info);
}

void NetStream::httpMediaTag(int type, quint32 timestamp, const QByteArray& body)
{
    QPointer<NetStream> alive(this);
    ++m_depth;
    // Every type other than Video is pushed as audio.
    if (type == Rtmp::Video)
        m_playback->pushVideoTag(timestamp, body);
    else
        m_playback->pushAudioTag(timestamp, body);
    if (alive)
        --m_depth;
}

void NetStream::httpMediaEnded()
{
    QPointer<NetStream> alive(this);
    // Play.Stop goes out before the playback learns of the end, so a listener can still close the
    // stream and skip the play-out.
    report(statusInfo(PLAY_STOP));
    if (alive && !m_closed)
        endOfData();
}

void NetStream::httpMediaFailed(const QString& reason)
{
    QPointer<NetStream> alive(this);
    QVariantMap info = statusInfo(PLAY_FAILED);
    info.insert(QStringLiteral("level"), QStringLiteral("error"));
    info.insert(QStringLiteral("description"), reason);
    report(info);
    if (alive && !m_closed)
        endOfData();
}

void NetStream::rtmpUserControl(quint16 event)
{
    if (event == Rtmp::StreamBegin) {
        // A begin before a deferred seek went out belongs to the play, not the seek.
        if (m_deferredSeek < 0) {
            m_awaitingBegin = false;
            m_dropUntilSeek = false;
        }
    } else if (event == Rtmp::StreamEof && !m_awaitingBegin && !m_closed) {
        // An end that belongs to the data before a seek or resume is not the end.
        QPointer<NetStream> alive(this);
        ++m_depth;
        m_playback->endOfData();
        if (alive)
            --m_depth;
    }
}

void NetStream::rtmpConnectionClosed()
{
    m_playWatch.stop();
    // With the id at 0 and m_creating false, later commands are dropped and a later close() sends
    // nothing. This is done even for a closed stream; an open one still plays out its buffer.
    m_streamId = 0;
    m_creating = false;
    m_pending.clear();
    if (m_closed)
        return;
    QPointer<NetStream> alive(this);
    ++m_depth;
    m_playback->endOfData();
    if (alive)
        --m_depth;
}
