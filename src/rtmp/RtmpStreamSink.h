#pragma once

#include "rtmp/AmfValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Receiver of one message stream's traffic on a NetConnection (see NetConnection.h).
// Every call comes from the connection on the event loop; a sink may detach itself, close
// the connection or delete either of them inside a call.
class RtmpStreamSink
{
public:
    virtual ~RtmpStreamSink() = default;

    // FLV tag bodies of types 8 and 9, aggregates already unpacked.
    virtual void rtmpAudio(quint32 timestamp, const QByteArray& payload) = 0;
    virtual void rtmpVideo(quint32 timestamp, const QByteArray& payload) = 0;
    // AMF0 data (type 18): "onMetaData" (args[0] the ECMA array), "onPlayStatus",
    // "|RtmpSampleAccess", "onCuePoint", ...
    virtual void rtmpData(const QString& name, const QList<AmfValue>& args) = 0;
    // The info object of an "onStatus" command on this stream ("code", "level", ...).
    virtual void rtmpStatus(const AmfValue& info) = 0;
    // User Control events naming this stream: Rtmp::StreamBegin, StreamEof, StreamDry,
    // StreamIsRecorded.
    virtual void rtmpUserControl(quint16 event) { Q_UNUSED(event) }
    // The connection ended (closed by its owner, lost or failed); the sink is already
    // detached when this comes.
    virtual void rtmpConnectionClosed() {}
};
