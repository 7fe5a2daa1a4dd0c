#include "client/media/PlayerView.h"

#include "client/media/ArrowDirectionView.h"
#include "client/media/CameraPoller.h"
#include "client/media/GalleryStepper.h"
#include "client/media/PlayerEvent.h"
#include "client/media/VideoSurface.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/timing/RepeatTimer.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStream.h"

#include <QLabel>
#include <QPainter>

int PlayerView::modeOf(int channelTypeId)
{
    switch (channelTypeId) {
    case 4:
        return MODE_SOCIALNETWORK;
    case 3:
    case 5:
    case 6:
        return MODE_VOD;
    case 7:
        return MODE_RADIO;
    case 18:
        return MODE_PHOTO_GALLERY;
    default:
        return MODE_LIVE;
    }
}

PlayerView::PlayerView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Bottom to top: the two video holders (the second hidden until a hand-over), the
    // radio picture, the camera frames, the gallery, the direction overlay.
    videoHolder = new QWidget(this);
    videoHolderTemp = new QWidget(this);
    videoHolderTemp->hide();
    videoSurface = new VideoSurface(videoHolder);
    videoSurfaceTemp = new VideoSurface(videoHolderTemp);
    videoSurface->setSmoothing(true);
    videoSurfaceTemp->setSmoothing(true);

    radioImageBg = new QLabel(this);
    radioImageBg->setAlignment(Qt::AlignCenter);
    radioImageBg->hide();

    imagePlaceHolder = new QWidget(this);
    imageHolder = new QLabel(imagePlaceHolder);
    imageHolder2 = new QLabel(imagePlaceHolder);
    for (QLabel* l : {imageHolder, imageHolder2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setScaledContents(true);
    }
    imagePlaceHolder->hide();

    galleryPlaceHolder = new QWidget(this);
    photoHolder = new QLabel(galleryPlaceHolder);
    leftArrow = new QLabel(QStringLiteral("\u2039"), galleryPlaceHolder);
    rightArrow = new QLabel(QStringLiteral("\u203A"), galleryPlaceHolder);
    galleryPlaceHolder->hide();

    arrowView = new ArrowDirectionView(this);

    auto timer = [this] { return new RepeatTimer(this); };
    m_statusTimer = timer();
    m_reconnectTimer = timer();
    m_stopVideoTimer = timer();
    m_stopMainStreamTimer = timer();
    m_startMainStreamTimer = timer();
    m_muteMainStreamTimer = timer();
    m_muteTempStreamTimer = timer();
    m_camera = new CameraPoller(this);
    connect(m_camera, &CameraPoller::answered, this, &PlayerView::showCameraFrame);
    m_gallery = new GalleryStepper(m_channel, playListIdx, galleryPlaceHolder, photoHolder,
                                   leftArrow, rightArrow, 0, this);
    connect(m_gallery, &GalleryStepper::endOfPhotos, this, [this] {
        report(PlayerEvent::ONGALLERY_ENDOFPHOTO,
               {{QStringLiteral("mode"), mode}, {QStringLiteral("message"), QStringLiteral("Reload More Photos")}});
    });
    connect(m_statusTimer, &RepeatTimer::tick, this, &PlayerView::onStatusTick);
    connect(m_reconnectTimer, &RepeatTimer::tick, this, &PlayerView::onReconnectTick);
    connect(m_stopVideoTimer, &RepeatTimer::tick, this, &PlayerView::endOfItem);
    connect(m_stopMainStreamTimer, &RepeatTimer::tick, this, &PlayerView::handOver);
    connect(m_startMainStreamTimer, &RepeatTimer::tick, this, &PlayerView::checkMainStream);
    connect(m_muteMainStreamTimer, &RepeatTimer::tick, this, [this] {
        // The old main stream falls silent once the second stream has sound.
        if (m_tempStream && m_tempStream->info().audioBytesPerSecond > 0) {
            m_muteMainStreamTimer->stop();
            if (m_mainStream)
                m_mainStream->setVolume(0);
        }
    });
    connect(m_muteTempStreamTimer, &RepeatTimer::tick, this, [this] {
        if (m_mainStream && m_mainStream->info().audioBytesPerSecond > 0) {
            m_muteTempStreamTimer->stop();
            if (m_tempStream)
                m_tempStream->setVolume(0);
        }
    });
    resizePlayer();
}

PlayerView::~PlayerView()
{
    if (m_connection)
        m_connection->removeAllListenersOf(this);
    if (m_mainStream)
        m_mainStream->removeAllListenersOf(this);
    if (m_tempStream)
        m_tempStream->removeAllListenersOf(this);
    if (m_radioSound)
        m_radioSound->removeAllListenersOf(this);
    if (m_radioConnection)
        m_radioConnection->removeAllListenersOf(this);
}

void PlayerView::setChannel(ChannelPtr channel)
{
    if (channel == m_channel)
        return;
    m_channel = std::move(channel);
    if (m_channel) {
        mode = modeOf(m_channel->channel_type_id.value());
        m_lastMode = mode;
    }
    // The overlay follows the channel's labels, also when a play answer rewrites them.
    m_directionNotifier = {};
    if (m_channel) {
        m_directionNotifier = m_channel->direction_list.addNotifier(
            [this] { arrowView->setDirectionList(m_channel->direction_list.value()); });
    }
    arrowView->setDirectionList(m_channel ? m_channel->direction_list.value()
                                          : RecordList<ArrowDirection>());
}

void PlayerView::setBufferTime(double seconds)
{
    m_bufferTime = seconds <= 0 ? 0.1 : seconds;
}

ContentPtr PlayerView::getContent() const
{
    return playListIdx >= 0 && playListIdx < playList.size() ? playList.at(playListIdx)
                                                             : nullptr;
}

NetConnection* PlayerView::connection() const
{
    return m_connection.data();
}

NetStream* PlayerView::mainStream() const
{
    return m_mainStream.data();
}

NetStream* PlayerView::tempStream() const
{
    return m_tempStream.data();
}

NetStream* PlayerView::radioSound() const
{
    return m_radioSound.data();
}

bool PlayerView::reconnectTimerActive() const
{
    return m_reconnectTimer->isActive();
}

void PlayerView::report(const QString& code, const QVariantMap& message)
{
    dispatchEvent(PlayerEvent(PlayerEvent::onMediaPlayer, code, message));
}

QString PlayerView::text(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

void PlayerView::reportText(const QString& code, const QString& key)
{
    report(code, {{QStringLiteral("message"), text(key)}});
}

void PlayerView::volume(double v)
{
    m_volume = qBound(0.0, v, 1.0);
    for (NetStream* s : {m_mainStream.data(), m_tempStream.data(), m_radioSound.data()}) {
        if (s)
            s->setVolume(m_volume);
    }
}

void PlayerView::resizePlayer(int kind, int dx, int dy)
{
    m_boxKind = kind;
    m_boxDx = dx;
    m_boxDy = dy;
    int w = width();
    int h = height();
    if (kind == 1 || kind == 2) {
        w -= dx;
        h -= dy;
    }
    w = qMax(0, w);
    h = qMax(0, h);
    const int boxH = qMin(w * 9 / 16, h);
    QRect box(0, (h - boxH) / 2, w, boxH);
    if (kind == 1)
        box = QRect(dx, 0, w, boxH);
    else if (kind == 2)
        box = QRect(width() - dx - w, 0, w, boxH);
    for (QWidget* holder : {videoHolder, videoHolderTemp})
        holder->setGeometry(box);
    videoSurface->setGeometry(0, 0, box.width(), box.height());
    videoSurfaceTemp->setGeometry(0, 0, box.width(), box.height());
    // The other parts cover the whole player.
    for (QWidget* part : {static_cast<QWidget*>(radioImageBg), imagePlaceHolder, galleryPlaceHolder})
        part->setGeometry(rect());
    imageHolder->setGeometry(imagePlaceHolder->rect());
    imageHolder2->setGeometry(imagePlaceHolder->rect());
    m_gallery->layOut(galleryPlaceHolder->rect());
    const int overlayW = qMin(280, width() / 3);
    arrowView->setGeometry(width() - overlayW - 12, 12, overlayW, qMax(0, height() / 2));
}

void PlayerView::resizeEvent(QResizeEvent*)
{
    resizePlayer(m_boxKind, m_boxDx, m_boxDy);
}

void PlayerView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}
