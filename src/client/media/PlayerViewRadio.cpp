// PlayerView: radio (streamed MP3, HLS and progressive addresses) and camera frames.
#include "client/media/PlayerView.h"

#include "client/media/CameraPoller.h"

#include "client/media/ArrowDirectionView.h"
#include "client/media/MediaAddress.h"
#include "client/media/PlayerEvent.h"
#include "client/media/VideoSurface.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/Trace.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStatusEvent.h"
#include "rtmp/NetStream.h"

#include <QDateTime>
#include <QLabel>
#include <QNetworkReply>
#include <QUrl>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Prebuffer of streamed audio. NS_START is reported when the buffer first fills, so a larger value
// delays that report.
constexpr double kStreamedAudioBufferSeconds = 8.0;

// Media, frame and picture addresses from data are fetched only over http or https.
bool isWebAddress(const QString& address)
{
    return MediaAddress::isWeb(address);
}

QImage blackPicture()
{
    QImage black(16, 9, QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
}
} // namespace

bool PlayerView::isWebMediaAddress(const QString& address)
{
    return isWebAddress(address);
}

// Ends whatever played before, shows the channel picture, then picks one of two ways to play by
// the look of the address. Both ways read the address from m_connectionUrl later, when their
// connection is up, so it must be set before either is started.
void PlayerView::playRadio(const QString& title, const QString& url, const QString& thumbnail)
{
    // The channel that played before ends here, its video connection included.
    m_stopVideoTimer->stop();
    m_reconnectTimer->stop();
    m_isReconnecting = false;
    // Drops m_connection whatever its kind. The clearRadio() below would drop it only if it were
    // plain, so a connection to a media server would survive without this call.
    dropConnection();
    videoSurface->clearFrame();
    videoSurfaceTemp->clearFrame();
    clearRadio();
    stopCameraPolling();
    galleryPlaceHolder->hide();

    if (!thumbnail.isEmpty()) {
        QString picture = thumbnail;
        // Cuts the address at its last "&w=" and appends the width of the label. With a label 320
        // wide, "pic?id=7&w=100" becomes "pic?id=7&w=320", and "pic?id=7" gets the same ending.
        // Whatever followed the old width is cut off with it.
        const qsizetype w = picture.lastIndexOf("&w="_L1);
        if (w >= 0)
            picture.truncate(w);
        picture += u"&w="_s + QString::number(radioImageBg->width());
        loadRadioPicture(picture);
    }
    m_connectionUrl = url;
    if (url.isEmpty()) {
        // Nothing to play: said so, as for an item without renditions.
        reportText(PlayerEvent::FILE_NOT_FOUND, u"streamnotfound"_s);
        return;
    }
    // Reported before the address is checked, so a refused address gives ONPLAY first and
    // NS_STREAMNOTFOUND after it.
    report(PlayerEvent::ONPLAY, {{u"mode"_s, mode}, {u"title"_s, title}});
    if (!isWebAddress(url)) {
        // Only the scheme goes to the log, not the address itself.
        qCWarning(lcTrace).noquote() << u"Refused a radio address that is not http(s): "_s +
                                            QUrl(url).scheme();
        reportText(PlayerEvent::NS_STREAMNOTFOUND, u"streamnotfound"_s);
        return;
    }
    // The search ignores case and looks at the whole address, query included, so "song.MP3?s=1"
    // takes the streamed audio way. Everything else goes through connectRadio().
    if (url.toLower().indexOf(".mp3"_L1, 1) >= 1)
        playStreamedAudio();
    else
        connectRadio();
}

// The label is emptied and shown first, so a refused address, a failed request or a body that is
// no picture leaves it blank and not with the picture of the last channel.
void PlayerView::loadRadioPicture(const QString& address)
{
    radioImageBg->clear();
    radioImageBg->show();
    if (!isWebAddress(address))
        return;
    // Number of this request. If request 4 is still under way when request 5 is sent, the answer
    // to 4 finds the counter at 5 and is dropped, so a slow answer can't replace a newer picture.
    const quint64 request = ++m_radioPictureRequest;
    HttpUtil::getInstance()->getHttpRequest(
        QUrl(address), {}, this,
        [this, request](const QByteArray& body) {
            if (request != m_radioPictureRequest)
                return;
            const QImage image = QImage::fromData(body);
            if (!image.isNull())
                radioImageBg->setPixmap(QPixmap::fromImage(image).scaled(
                    radioImageBg->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        },
        [](const HttpFailure&) {});
}

// Plays m_connectionUrl as sound only, on a connection of its own. It serves mp3 addresses
// directly and is also the second try when onRadioStreamStatus() finds no stream on the plain
// connection.
void PlayerView::playStreamedAudio()
{
    closeStream(m_radioSound);
    if (m_radioConnection) {
        m_radioConnection->removeAllListenersOf(this);
        m_radioConnection->close();
        m_radioConnection->deleteLater();
    }
    // A connection without a server plays the address itself, once it is up.
    auto* nc = new NetConnection(this);
    m_radioConnection = nc;
    // Reset for each new connection. The buffer can run dry and fill again while playing, and this
    // flag keeps the later fills from reporting NS_START once more.
    m_radioSoundStarted = false;
    nc->addEventListener(NetStatusEvent::NET_STATUS, [this, nc](const Event& e) {
        // The lambda remembers its own connection, so a success that arrives after another one
        // took its place, or after clearRadio(), starts no sound.
        if (static_cast<const NetStatusEvent&>(e).code() != NetStatusEvent::CONNECT_SUCCESS ||
            nc != m_radioConnection)
            return;
        auto* ns = new NetStream(nc, this);
        m_radioSound = ns;
        ns->setBufferTime(kStreamedAudioBufferSeconds);
        ns->setVolume(m_volume);
        ns->addEventListener(NetStatusEvent::NET_STATUS, [this](const Event& e) {
            const QString code = static_cast<const NetStatusEvent&>(e).code();
            if (code == NetStream::PLAY_STREAMNOTFOUND || code == NetStream::PLAY_FAILED) {
                reportText(PlayerEvent::NS_STREAMNOTFOUND, u"streamnotfound"_s);
            } else if (code == "NetStream.Buffer.Full"_L1 && !m_radioSoundStarted) {
                // Sound starts once the prebuffer is full.
                m_radioSoundStarted = true;
                reportText(PlayerEvent::NS_START, u"nowplaying"_s);
            }
        }, this);
        ns->play(m_connectionUrl);
    }, this);
    // Called last, once the listener is in place, so that no status of the connection is missed.
    nc->connect(nullptr);
}

// Opens the plain connection for HLS and progressive addresses. Playing starts in
// onRadioConnectionStatus(), once the connection reports success.
void PlayerView::connectRadio()
{
    report(PlayerEvent::NC_CONNECTING, {{u"message"_s, u"Connecting"_s}});
    dropConnection();
    auto* nc = new NetConnection(this);
    m_connection = nc;
    nc->setClient(this);
    nc->addEventListener(NetStatusEvent::NET_STATUS, this, &PlayerView::onRadioConnectionStatus);
    nc->connect(nullptr);
}

void PlayerView::onRadioConnectionStatus(const NetStatusEvent& event)
{
    const QString code = event.code();
    if (code == NetStatusEvent::CONNECT_SUCCESS) {
        reportText(PlayerEvent::NC_CONNECTED, u"connected"_s);
        // Checked again after the report, so no stream is made on a connection that has gone in
        // the meantime.
        if (!m_connection || !m_connection->connected())
            return;
        // HLS (".m3u8") and progressive addresses both play on the plain connection.
        closeMainStream();
        auto* ns = new NetStream(m_connection, this);
        m_mainStream = ns;
        ns->addEventListener(NetStatusEvent::NET_STATUS, this, &PlayerView::onRadioStreamStatus);
        ns->setClient(this);
        ns->setBufferTime(m_bufferTime);
        ns->setVolume(m_volume);
        ns->play(m_connectionUrl);
    } else if (code == NetStatusEvent::CONNECT_CLOSED) {
        // A pause doesn't outlive its connection. Left set, it would make changeResolution()
        // ignore its calls.
        isPause = false;
    }
}

// A missing stream isn't reported here. The same address is tried once more as streamed audio, and
// NS_STREAMNOTFOUND follows only if that fails too.
void PlayerView::onRadioStreamStatus(const NetStatusEvent& event)
{
    const QString code = event.code();
    if (code == NetStream::PLAY_STREAMNOTFOUND) {
        closeMainStream();
        playStreamedAudio();
    } else if (code == NetStream::PLAY_START) {
        reportText(PlayerEvent::NS_START, u"nowplaying"_s);
    }
}

// Takes down all that radio has set up: a plain m_connection, the sound with its own connection,
// and the picture. A connection that isn't plain is left alone. It may be called when nothing of
// this exists.
void PlayerView::clearRadio()
{
    if (m_connection && m_connection->isPlain())
        dropConnection();
    closeStream(m_radioSound);
    if (m_radioConnection) {
        // Listeners go before close(), so closing calls nothing back into this object.
        m_radioConnection->removeAllListenersOf(this);
        m_radioConnection->close();
        m_radioConnection->deleteLater();
        m_radioConnection = nullptr;
    }
    // Makes the answer to a picture request still under way count as outdated, so it isn't set on
    // the hidden label.
    ++m_radioPictureRequest;
    radioImageBg->hide();
}

void PlayerView::startCameraPolling()
{
    // The callback reads resListIdx when it is called, not when polling starts, so it follows a
    // rendition change. An index outside the list gives a null rendition and an empty stream name.
    m_camera->start([this] {
        const ResPtr res =
            resListIdx >= 0 && resListIdx < resList.size() ? resList.at(resListIdx) : nullptr;
        m_streamName = res ? res->stream_name.value().toString() : QString();
        return res;
    });
    imagePlaceHolder->show();
    imagePlaceHolder->raise();
    // Raised after the pictures, which would otherwise cover the arrows.
    arrowView->raise();
    // True means the next frame goes into imageHolder. It has to agree with imageHolder2 being
    // raised below, so that the first frame is set on the covered label.
    m_swapFirstHolder = true;
    const QPixmap black = QPixmap::fromImage(blackPicture());
    imageHolder->setPixmap(black);
    imageHolder2->setPixmap(black);
    imageHolder2->raise();
}

void PlayerView::stopCameraPolling()
{
    // Either sign is enough: the holder can still be visible when the poller is no longer active,
    // and must be hidden then too.
    if (m_camera->isActive() || imagePlaceHolder->isVisible()) {
        m_camera->stop();
        imagePlaceHolder->hide();
    }
}

bool PlayerView::cameraPolling() const
{
    return m_camera->isActive();
}

// Two pictures take turns, so a frame replaces the older one.
void PlayerView::showCameraFrame(const QImage& frame, qsizetype bytes)
{
    m_downloadSpeed = m_camera->downloadSpeed();
    // The frame is set on the covered label and only then raised, so the old picture stays in view
    // until the new one is ready. Frame 1 goes to imageHolder, frame 2 to imageHolder2, frame 3 to
    // imageHolder again. A null frame keeps the last picture and the turn, but is still reported
    // below.
    if (!frame.isNull()) {
        QLabel* behind = m_swapFirstHolder ? imageHolder : imageHolder2;
        behind->setPixmap(QPixmap::fromImage(frame));
        behind->raise();
        m_swapFirstHolder = !m_swapFirstHolder;
    }
    report(PlayerEvent::ONPLAYINGMOTIONJPEG,
           {{u"message"_s, text(u"playing"_s)},
            {u"title"_s, m_channel ? m_channel->channel_name.value().toString() : QString()},
            {u"downloadspeed"_s, m_downloadSpeed},
            {u"imagesize"_s, int(bytes)}});
}
