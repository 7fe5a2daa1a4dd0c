// PlayerView: the main stream, its status, the status tick, pause, seeking, stop and the end
// of an item.
#include "client/media/PlayerView.h"

#include "client/media/PlayerEvent.h"
#include "client/media/VideoSurface.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/timing/TimerClock.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStatusEvent.h"
#include "rtmp/NetStream.h"

#include <QLabel>
#include <cmath>

using namespace Qt::StringLiterals;

// Opens the rendition at resListIdx from scratch, replacing a main stream that is there. Rendition
// changes, the hand-over and publish notices all come through here, so resListIdx and seekTime
// must be set before the call.
void PlayerView::openMainStream()
{
    const ResPtr res =
        resListIdx >= 0 && resListIdx < resList.size() ? resList.at(resListIdx) : nullptr;
    m_streamName = res ? res->stream_name.value().toString() : QString();
    galleryPlaceHolder->hide();
    stopCameraPolling();
    if (m_channel &&
        m_channel->channel_type_id.value() == ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID) {
        // Camera frames need no media server.
        dropConnection();
        startCameraPolling();
        return;
    }
    // Returns before the old stream is closed, so without a live connection m_mainStream stays as
    // it is.
    if (!m_connection || !m_connection->connected())
        return;
    closeMainStream();

    auto* ns = new NetStream(m_connection, this);
    m_mainStream = ns;
    ns->addEventListener(NetStatusEvent::NET_STATUS, this, &PlayerView::onMainStreamStatus);
    ns->setClient(this);
    ns->setBufferTime(m_bufferTime);
    ns->setVolume(m_volume);
    ns->play(m_streamName);
    // Only recorded items resume at a position, and the seek has to follow play(), which starts
    // from the beginning.
    if (mode == MODE_VOD && seekTime > 0)
        ns->seek(seekTime);
    // stop() hides both surfaces, so they must be shown again before video is attached.
    putSurfacesBack();
    ns->attachVideo(videoSurface);
}

void PlayerView::closeMainStream()
{
    closeStream(m_mainStream);
}

// Shared by the main, the second and the radio stream. The caller's pointer is cleared before
// anything is closed, so code that runs meanwhile sees no stream, and a second call does nothing.
void PlayerView::closeStream(QPointer<NetStream>& stream)
{
    if (!stream)
        return;
    NetStream* ns = stream;
    stream = nullptr;
    // Detached first, so closing reports nothing; deleted later, since a report of its own
    // may be running.
    ns->removeAllListenersOf(this);
    ns->setClient(nullptr);
    ns->attachVideo(nullptr);
    ns->close();
    ns->deleteLater();
}

// Counterpart of stop(), which hides the surfaces and sets the flag. Without the flag set this
// does nothing.
void PlayerView::putSurfacesBack()
{
    if (!m_surfacesOut)
        return;
    m_surfacesOut = false;
    videoSurface->show();
    videoSurfaceTemp->show();
}

void PlayerView::onMetaData(const QVariantMap& info)
{
    report(PlayerEvent::NS_ONMETADATA, info);
}

// Turns the codes of the main stream into player reports and keeps the pause flag, the low
// bandwidth count and the switch flag in step with them. Codes not listed are ignored.
void PlayerView::onMainStreamStatus(const NetStatusEvent& event)
{
    const QString code = event.code();
    if (code == NetStream::PLAY_START) {
        // A stream opened while the player is paused would play on its own, so it is paused as
        // soon as it starts.
        if (isPause)
            pause();
        reportText(PlayerEvent::NS_START, u"ready"_s);
        m_statusTimer->stop();
        if (mode != MODE_SOCIALNETWORK && mode != MODE_RADIO)
            m_statusTimer->start(STATUS_TICK_MS);
        // A second stream that is still there means a rendition change is under way.
        if (m_tempStream)
            m_muteTempStreamTimer->start(1000, 5);
        m_switchingRes = false;
    } else if (code == "NetStream.Buffer.Full"_L1) {
        reportText(PlayerEvent::NS_BUFFERFULL, u"playing"_s);
    } else if (code == "NetStream.Buffer.Empty"_L1) {
        reportText(PlayerEvent::NS_BUFFEREMPTY, u"badsignal"_s);
    } else if (code == "NetStream.Pause.Notify"_L1) {
        isPause = true;
        reportText(PlayerEvent::NS_PAUSE, u"pause"_s);
    } else if (code == "NetStream.Unpause.Notify"_L1) {
        isPause = false;
        reportText(PlayerEvent::NS_UNPAUSE, u"playing"_s);
    } else if (code == "NetStream.Play.InsufficientBW"_L1) {
        reportText(PlayerEvent::NS_BADSIGNAL, u"badsignal"_s);
        // Counted here, judged and reset by stepDownCheck().
        ++m_lowBwCount;
    } else if (code == NetStream::PLAY_STREAMNOTFOUND) {
        // A failed switch is followed by one plain reopening. The flag is cleared first, so if
        // that stream is missing too, the error is reported and no loop arises.
        if (m_switchingRes) {
            m_switchingRes = false;
            openMainStream();
        } else {
            reportText(PlayerEvent::NS_STREAMNOTFOUND, u"streamnotfound"_s);
        }
    } else if (code == "NetStream.Play.Transition"_L1) {
        m_switchingRes = true;
    } else if (code == "NetStream.Play.PublishNotify"_L1) {
        if (m_switchingRes)
            switchTransition();
        else
            openMainStream();
    } else if (code == NetStream::PLAY_STOP) {
        // The stop can arrive while buffered data is still to be played, so the end of the item
        // waits for it. With 2.5 s left the timer runs 2500 ms plus END_OF_ITEM_EXTRA_MS; with an
        // empty buffer the item ends at once.
        const double buffered = m_mainStream ? m_mainStream->bufferLength() : 0;
        m_stopVideoTimer->stop();
        if (buffered > 0)
            m_stopVideoTimer->start(int(buffered * 1000) + END_OF_ITEM_EXTRA_MS, 1);
        else
            endOfItem();
    }
}

void PlayerView::endOfItem()
{
    m_stopVideoTimer->stop();
    report(PlayerEvent::NS_STOP, {{u"message"_s, text(u"stop"_s)}, {u"seektime"_s, seekTime}});
}

// Measures the running stream, reports it and triggers the automatic bitrate. While paused or
// without a connected main stream it does nothing at all, so the bitrate checks rest too.
void PlayerView::onStatusTick()
{
    if (!m_connection || !m_connection->connected() || !m_mainStream || isPause)
        return;
    NetStream* ns = m_mainStream;
    // The fallback of 0.1 avoids a division by zero below.
    const double bufferTime = ns->bufferTime() > 0 ? ns->bufferTime() : 0.1;
    // Fill level in percent, rounded and capped: 1.5 s held with a buffer time of 2 s gives 75,
    // and 3 s gives 100 rather than 150.
    m_bufferLength = qMin(100, int(std::floor(100 * ns->bufferLength() / bufferTime + 0.5)));
    if (mode == MODE_VOD || mode == MODE_ADS) {
        // While the seek bar is being dragged the position belongs to the user, and the stream
        // must not move it.
        if (!seekBarChangeStart)
            seekTime = ns->time();
    } else {
        seekTime = 0;
    }
    const NetStreamInfo info = ns->info();
    m_bytePerSec = double(info.videoBytesPerSecond + info.audioBytesPerSecond);
    // Adds the current rate in units of 1048576 bytes, counting a tick as one second of data:
    // 524288 bytes per second add 0.5.
    m_totalPacketData += m_bytePerSec / 1048576.0;

    // Each mark of the clock is acted on once, by the tick that falls in its second.
    const QDateTime now = TimerClock::now();
    const qint64 second = now.toSecsSinceEpoch();
    if (second != m_lastMarkSecond) {
        const QTime t = now.time();
        // Step-down marks are seconds 0, 20 and 40; the probe runs at second 0 of every fifth
        // minute. At 12:05:00 both are due and the step down goes first. A mark whose second gets
        // no tick is skipped.
        const bool stepDown = t.second() % 20 == 0;
        const bool probe = t.minute() % 5 == 0 && t.second() == 0;
        if (stepDown || probe)
            m_lastMarkSecond = second;
        if (stepDown)
            stepDownCheck();
        if (probe)
            checkbw();
    }

    // Below half a buffer the message is empty, so "playing" is claimed only from 50 percent up.
    report(PlayerEvent::ONPLAYING,
           {{u"seektime"_s, seekTime},
            {u"bytepersec"_s, m_bytePerSec},
            {u"bufferlength"_s, m_bufferLength},
            {u"totalpacketdata"_s, m_totalPacketData},
            {u"message"_s, m_bufferLength >= 50 ? text(u"playing"_s) : QString()}});
}

// Pauses the second stream as well, since both can be running during a rendition change. The flag
// is set even without a connection.
void PlayerView::pause()
{
    isPause = true;
    if (m_connection && m_connection->connected()) {
        for (NetStream* s : {m_mainStream.data(), m_tempStream.data()}) {
            if (s)
                s->pause();
        }
    }
}

// Resumes in place when the stream is still there, going back first if asked: from 3 s a rewind of
// 10 stops at 0. Without a stream the rewind is not applied and the item is started again through
// play().
void PlayerView::playResume(int rewindSeconds)
{
    if (m_connection && m_connection->connected() && m_mainStream) {
        if (rewindSeconds > 0) {
            seekTime = qMax(seekTime - rewindSeconds, 0.0);
            m_mainStream->seek(seekTime);
        }
        m_mainStream->resume();
        return;
    }
    m_isReconnecting = true;
    play();
}

void PlayerView::seekBarChangeEnd(double seconds)
{
    // Without a stream the chosen position is kept for the restart that resuming makes,
    // and the drag ends all the same, so later ticks move the position again.
    seekTime = seconds;
    seekBarChangeStart = false;
    if (m_mainStream)
        m_mainStream->seek(seconds);
}

void PlayerView::stop()
{
    m_isStop = true;
    m_stopVideoTimer->stop();
    galleryPlaceHolder->hide();
    stopCameraPolling();
    // Video is detached before the surfaces are cleared, so no further frame of these streams
    // lands on a cleared surface.
    if (m_mainStream)
        m_mainStream->attachVideo(nullptr);
    if (m_tempStream)
        m_tempStream->attachVideo(nullptr);
    videoSurface->clearFrame();
    videoSurfaceTemp->clearFrame();
    videoSurface->hide();
    videoSurfaceTemp->hide();
    m_surfacesOut = true;
    // The connection goes first, whatever its kind; clearRadio() then takes care of the sound, its
    // own connection and the picture.
    dropConnection();
    clearRadio();
    m_isReconnecting = false;
    isPause = false;
    m_reconnectTimer->stop();
    // seekTime isn't reset by stopping, so the report carries the last position.
    report(PlayerEvent::ONSTOP,
           {{u"mode"_s, mode}, {u"message"_s, text(u"stop"_s)}, {u"seektime"_s, seekTime}});
}

// Moves on and returns true, or at the end of the list goes back to index 0 and returns false
// without stopping or starting anything, which leaves that to the caller. With 3 items, a call at
// index 2 returns false.
bool PlayerView::playNext()
{
    ++playListIdx;
    // Reset before stop(), so its report gives 0 and the next item starts from its beginning.
    seekTime = 0;
    if (playListIdx < playList.size()) {
        stop();
        play();
        return true;
    }
    playListIdx = 0;
    seekTime = 0;
    return false;
}

