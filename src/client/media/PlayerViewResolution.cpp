// PlayerView: rendition changes (plain, dual-stream and server-started) and the automatic
// bitrate (the step down at the 20 s marks and the bandwidth probe).
#include "client/media/PlayerView.h"

#include "client/media/PlayerEvent.h"
#include "client/media/VideoSurface.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/Config.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/util/HttpUtil.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStatusEvent.h"
#include "rtmp/NetStream.h"

#include <QDateTime>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// The buffer time is added to this: with a buffer of 2 s the main stream is given up 3000 + 2000 =
// 5000 ms after the second stream starts.
constexpr int kHandOverBaseMs = 3000;
// Up to three checks, 10 s apart. The third switches back whatever it finds, so the second stream
// is shown for a bounded time.
constexpr int kCheckMs = 10000;
constexpr int kCheckTicks = 3;
constexpr int kMuteWatchMs = 1000;
constexpr int kMuteWatchTicks = 5;
} // namespace

// Moves to another rendition in one of three ways: a new connection when the address differs, a
// second stream alongside the main one when m_resListTemp has an entry for it, or else a plain
// reopening of the main stream. Radio, a pause, an empty list or an index outside it leave
// everything as it was. Choosing the current index again isn't filtered out and reopens the
// stream.
void PlayerView::changeResolution(int index)
{
    if (mode == MODE_RADIO || isPause || resList.isEmpty() || index < 0 ||
        index >= resList.size())
        return;
    const ResPtr current =
        resListIdx >= 0 && resListIdx < resList.size() ? resList.at(resListIdx) : nullptr;
    // Taken before resListIdx moves, so this is the name of the stream being left.
    // switchTransition() passes m_streamName on as the old stream; openMainStream() overwrites it
    // with the new one.
    m_streamName = current ? current->stream_name.value().toString() : QString();
    resListIdx = index;

    const ResPtr next = resList.at(index);
    const QString nextUrl = next ? next->connection_url.value().toString() : QString();
    const bool camera = m_channel && m_channel->channel_type_id.value() ==
                                         ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID;
    if (!camera && !m_isStop && !nextUrl.isEmpty() && nextUrl != m_connectionUrl) {
        // A rendition on another server or application needs its own connection.
        connectStream();
    } else {
        // Indices 0 and 1 both use entry 0 of m_resListTemp, index 2 uses entry 1, index 3 entry
        // 2. openTempStream() repeats this mapping, so the two must be changed together.
        const int tempIdx = index == 0 ? 0 : index - 1;
        if (!m_resListTemp.isEmpty() && tempIdx < m_resListTemp.size())
            openTempStream();
        else
            openMainStream();
    }
    reportText(PlayerEvent::NS_CHANGERESOLUTION, u"playing"_s);
}

// Starts the new rendition on videoSurfaceTemp while the main stream goes on. From there
// onTempStreamStatus() sets the timers, handOver() replaces the main stream behind the second one,
// and switchBack() returns to it. Camera channels have no streams and go back to polling.
void PlayerView::openTempStream()
{
    const int tempIdx = resListIdx == 0 ? 0 : resListIdx - 1;
    const ResPtr res = tempIdx < m_resListTemp.size() ? m_resListTemp.at(tempIdx) : nullptr;
    if (m_channel &&
        m_channel->channel_type_id.value() == ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID) {
        startCameraPolling();
        return;
    }
    if (!m_connection || !m_connection->connected())
        return;
    closeTempStream();
    auto* ns = new NetStream(m_connection, this);
    m_tempStream = ns;
    ns->addEventListener(NetStatusEvent::NET_STATUS, this, &PlayerView::onTempStreamStatus);
    ns->setBufferTime(m_bufferTime);
    ns->setVolume(m_volume);
    ns->play(res ? res->stream_name.value().toString() : QString());
    if (mode == MODE_VOD && seekTime > 0)
        ns->seek(seekTime);
    // The main stream keeps its own surface, so both can run side by side.
    ns->attachVideo(videoSurfaceTemp);
}

void PlayerView::closeTempStream()
{
    closeStream(m_tempStream);
}

// The start of the second stream sets the whole change going. If it isn't found, the main stream
// is opened directly on the new rendition, which resListIdx already points to.
void PlayerView::onTempStreamStatus(const NetStatusEvent& event)
{
    const QString code = event.code();
    if (code == NetStream::PLAY_START) {
        m_stopMainStreamTimer->start(kHandOverBaseMs + int(std::lround(m_bufferTime * 1000)), 1);
        m_startMainStreamTimer->start(kCheckMs, kCheckTicks);
        m_muteMainStreamTimer->start(kMuteWatchMs, kMuteWatchTicks);
    } else if (code == NetStream::PLAY_STREAMNOTFOUND) {
        openMainStream();
    } else if (code == "NetStream.Play.PublishNotify"_L1) {
        openTempStream();
    }
}

// Shows the second stream before closing the main one, so the picture doesn't break off. The main
// stream is then reopened on the new rendition while its holder is hidden.
void PlayerView::handOver()
{
    m_stopMainStreamTimer->stop();
    videoHolderTemp->show();
    videoHolderTemp->raise();
    videoHolder->hide();
    closeMainStream();
    // The second stream is the one still playing, so its position is taken over. openMainStream()
    // seeks to seekTime and carries on from there.
    if (mode == MODE_VOD && m_tempStream && m_tempStream->time() > 0)
        seekTime = m_tempStream->time();
    openMainStream();
}

// Goes back to the main holder as soon as video is really arriving there. Without video, ticks 1
// and 2 keep the second stream on screen and tick 3 switches all the same.
void PlayerView::checkMainStream(int tick)
{
    bool hasVideo = false;
    if (m_connection && m_connection->connected() && m_mainStream) {
        const NetStreamInfo info = m_mainStream->info();
        hasVideo = info.videoBytesPerSecond > 0 && info.videoByteCount > 0;
    }
    if (hasVideo || tick >= kCheckTicks)
        switchBack();
}

// Also stops the check timer, so checks still due don't run after the change is done.
void PlayerView::switchBack()
{
    videoHolder->show();
    videoHolderTemp->hide();
    closeTempStream();
    m_startMainStreamTimer->stop();
}

// Changes the rendition inside the running main stream through play2(), without closing it.
// onMainStreamStatus() calls this on a publish notice while a switch is under way.
void PlayerView::switchTransition()
{
    if (m_channel &&
        m_channel->channel_type_id.value() == ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID) {
        startCameraPolling();
        return;
    }
    if (!m_connection || !m_connection->connected() || !m_mainStream)
        return;
    // While this is set, a missing stream makes onMainStreamStatus() reopen the main stream
    // instead of reporting an error. PLAY_START clears it.
    m_switchingRes = true;
    const ResPtr res =
        resListIdx >= 0 && resListIdx < resList.size() ? resList.at(resListIdx) : nullptr;
    NetStreamPlayOptions options;
    options.oldStreamName = m_streamName;
    options.streamName = res ? res->stream_name.value().toString() : QString();
    options.transition = u"switch"_s;
    m_mainStream->play2(options);
    if (mode == MODE_VOD && seekTime > 0)
        m_mainStream->seek(seekTime);
}

// Needs at least two low bandwidth notices since the last check to go one rendition down. The
// count restarts each time, so one notice in each of two periods changes nothing. At index 0 there
// is nothing lower.
void PlayerView::stepDownCheck()
{
    if (m_lowBwCount > 1 && resListIdx > 0 && isAuto) {
        report(PlayerEvent::NS_AUTODOWNRES, {{u"message"_s, u"Auto Down Resolution"_s}});
        changeResolution(resListIdx - 1);
    }
    m_lowBwCount = 0;
}

// Times the download of a test package and goes up by at most one rendition per probe. The time
// counts from before the request, so the wait for the answer lowers the measured speed. A failed
// download changes nothing and sends no NC_CHECKINGBWDONE.
void PlayerView::checkbw()
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    const QUrl url(Config::TEST_PACKAGE + u"&time="_s + QString::number(start));
    HttpUtil::getInstance()->getHttpRequest(
        url, {}, this,
        [this, start](const QByteArray& body) {
            // At least 1 ms, so a cached or instant answer gives a finite speed.
            const qint64 elapsedMs = qMax<qint64>(1, QDateTime::currentMSecsSinceEpoch() - start);
            // For example, 512000 bytes are 4000 kbit, and over 2000 ms that gives a speed of
            // 2000.
            const double kbit = double(body.size()) * 8 / 1024;
            const double speed = kbit / (double(elapsedMs) / 1000);
            // Limited before the cast, since converting a double beyond the range of int is
            // undefined.
            m_downloadSpeed = int(qMin(std::floor(speed + 0.5), double(INT_MAX)));
            const int nextIdx = resListIdx + 1;
            // The speed must be above bw_min, not equal to it: with bw_min 2000, a result of 2000
            // stays and 2001 goes up.
            if (nextIdx >= 0 && nextIdx < resList.size() && resList.at(nextIdx) &&
                resList.at(nextIdx)->available != 0 &&
                resList.at(nextIdx)->bw_min.value() < m_downloadSpeed && isAuto && !isPause) {
                report(PlayerEvent::NS_AUTOUPRES, {{u"message"_s, u"Auto UP Resolution"_s}});
                changeResolution(nextIdx);
            }
            report(PlayerEvent::NC_CHECKINGBWDONE, {{u"message"_s, u"Checking Bandwidth"_s},
                                                    {u"downloadspeed"_s, m_downloadSpeed}});
        },
        [](const HttpFailure&) {});
    report(PlayerEvent::NC_CHECKINGBW, {{u"message"_s, u"Checking Bandwidth"_s}});
}
