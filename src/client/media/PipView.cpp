/*
 * Plays one channel in a small frame: streamed video, radio, camera frames or a photo gallery, all
 * stacked in the same picture area. For video, play() picks the item and rendition and connects, a
 * successful connection leads to openStream, and the stream's status events start the position
 * timer or move on to the next item. Radio uses a connection without a server and falls back to a
 * second connection and stream when the first finds nothing. Cameras skip the connection and are
 * polled. The item index, rendition index and seekTime are shared by these paths, and endPlaying
 * clears the previous playback before a new one.
 */
#include "client/media/PipView.h"

#include "client/media/CameraPoller.h"
#include "client/media/GalleryStepper.h"
#include "client/media/MediaAddress.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/media/VideoSurface.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/util/Trace.h"
#include "rtmp/NetConnection.h"
#include "rtmp/NetStatusEvent.h"
#include "rtmp/NetStream.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
QString translated(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

// Handed to the stepper as the opacity of an arrow that has no photo on its side.
constexpr double kGalleryEndOpacity = 0.2;
} // namespace

PipView::PipView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pipComponent"));
    setStyleSheet(QStringLiteral("#pipComponent { background: black; border: 2px solid %1; }")
                      .arg(Theme::css(Theme::border())));
    // The picture area, bottom to top: video, radio picture, camera frames, gallery.
    groupPlayer = new QWidget(this);
    // Presses and releases on the picture are read in eventFilter, as swipes or as taps that
    // toggle the controls.
    groupPlayer->installEventFilter(this);
    videoHolder = new QWidget(groupPlayer);
    videoSurface = new VideoSurface(videoHolder);
    videoSurface->setSmoothing(true);
    radioImageBg = new QLabel(groupPlayer);
    radioImageBg->setAlignment(Qt::AlignCenter);
    radioImageBg->setScaledContents(true);
    radioImageBg->hide();
    imagePlaceHolder = new QWidget(groupPlayer);
    imagePlaceHolder->hide();
    galleryPlaceHolder = new QWidget(groupPlayer);
    photoHolder = new QLabel(galleryPlaceHolder);
    leftArrow = new QLabel(QStringLiteral("\u2039"), galleryPlaceHolder);
    rightArrow = new QLabel(QStringLiteral("\u203A"), galleryPlaceHolder);
    galleryPlaceHolder->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    alertFrame = new QFrame(this);
    auto* alertRow = new QHBoxLayout(alertFrame);
    alertMessage = new QLabel(alertFrame);
    alertMessage->setWordWrap(true);
    // Plain text keeps markup in a message from being interpreted.
    alertMessage->setTextFormat(Qt::PlainText);
    alertBtn = new QLabel(QStringLiteral("\u2715"), alertFrame);
    // The close mark is a label without a clicked signal, so its release is caught in eventFilter.
    alertBtn->installEventFilter(this);
    alertRow->addWidget(alertMessage, 1);
    alertRow->addWidget(alertBtn);
    alertFrame->hide();
    column->addWidget(alertFrame);
    column->addStretch(1);
    groupPlayerControl = new QWidget(this);
    // A tap between the buttons stays in the row.
    groupPlayerControl->setAttribute(Qt::WA_NoMousePropagation);
    auto* buttons = new QHBoxLayout(groupPlayerControl);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnSwitch = new QPushButton(QStringLiteral("\u21c4"), this);
    btnFullscreen = new QPushButton(QStringLiteral("\u2922"), this);
    btnAudio = new QPushButton(QStringLiteral("\u266A"), this);
    btnClose = new QPushButton(QStringLiteral("\u2715"), this);
    for (QPushButton* b : {btnSwitch, btnFullscreen, btnAudio, btnClose})
        buttons->addWidget(b);
    column->addWidget(groupPlayerControl);
    // The notifier is kept in a member because it stops watching when it is destroyed.
    m_showControlNotifier =
        showControl.addNotifier([this] { groupPlayerControl->setVisible(showControl.value()); });

    m_camera = new CameraPoller(this);
    connect(m_camera, &CameraPoller::cycleEnded, this, &PipView::clearCameraFrames);
    connect(m_camera, &CameraPoller::answered, this, &PipView::addCameraFrame);
    // The stepper gets m_channel and playListIdx by reference, so stepping through photos moves
    // the same index that play() and getPlayingInfo() read.
    m_gallery = new GalleryStepper(m_channel, playListIdx, galleryPlaceHolder, photoHolder,
                                   leftArrow, rightArrow, kGalleryEndOpacity, this);
    connect(m_gallery, &GalleryStepper::endOfPhotos, this, [this] {
        report(PlayerEvent::ONGALLERY_ENDOFPHOTO, {{u"mode"_s, mode}, {u"message"_s, u"Reload More Photos"_s}});
    });

    m_statusTimer = new RepeatTimer(this);
    // Keeps the last known position for VOD, which playResume rewinds from and openStream seeks
    // to. In other modes it is held at 0.
    connect(m_statusTimer, &RepeatTimer::tick, this, [this] {
        if (isConnected())
            seekTime = mode == PlayerView::MODE_VOD ? m_stream->time() : 0;
    });
    // Starts silent. This has to follow the creation of btnAudio, whose font it changes.
    volume(0);
}

PipView::~PipView()
{
    // The connections and streams can outlive this body, so their late events must not reach a
    // view that is partly destroyed.
    for (EventDispatcher* d : std::initializer_list<EventDispatcher*>{
             m_connection.data(), m_stream.data(), m_soundConnection.data(), m_sound.data()})
        if (d)
            d->removeAllListenersOf(this);
}

void PipView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int w = width();
    // The picture keeps 16:9 unless the frame is too low: 400 wide gives 225 high, but a height of
    // 200 limits it to 200.
    const int h = qMin(w * 9 / 16, height());
    groupPlayer->setGeometry(0, 0, w, h);
    for (QWidget* part : {videoHolder, static_cast<QWidget*>(videoSurface),
                          static_cast<QWidget*>(radioImageBg), imagePlaceHolder, galleryPlaceHolder})
        part->setGeometry(0, 0, w, h);
    // Camera frames are in no layout, so those already shown have to be resized by hand.
    for (QObject* child : imagePlaceHolder->children())
        if (auto* frame = qobject_cast<QLabel*>(child))
            frame->setGeometry(imagePlaceHolder->rect());
    m_gallery->layOut(galleryPlaceHolder->rect());
    // The picture area is outside the column layout and overlaps it; at the bottom it leaves the
    // alert and the buttons visible.
    groupPlayer->lower();
}

void PipView::setChannel(ChannelPtr channel)
{
    m_channel = std::move(channel);
    // Clearing the channel leaves the last mode in place.
    if (m_channel)
        mode = PlayerView::modeOf(m_channel->channel_type_id.value());
}

NetConnection* PipView::connection() const
{
    return m_connection.data();
}

NetStream* PipView::stream() const
{
    return m_stream.data();
}

NetStream* PipView::radioSound() const
{
    return m_sound.data();
}

void PipView::report(const QString& code, const QVariantMap& message)
{
    dispatchEvent(PlayerEvent(PlayerEvent::onMediaPlayer, code, message));
}

bool PipView::isConnected() const
{
    // Both parts are needed: the connection may be up before its stream exists, and callers use
    // m_stream right after this check.
    return m_connection && m_connection->connected() && m_stream;
}

// Takes the member by reference so it serves both m_stream and m_sound, and does nothing when
// there is no stream.
void PipView::closeStream(QPointer<NetStream>& stream)
{
    if (!stream)
        return;
    NetStream* ns = stream;
    // The member is cleared and the listeners removed before close(), so nothing raised while
    // closing finds the old stream or is handled as a status of the new one.
    stream = nullptr;
    ns->removeAllListenersOf(this);
    ns->attachVideo(nullptr);
    ns->close();
    // Deferred because a status handler of this very stream can lead here, for example when a
    // publish notice reopens it.
    ns->deleteLater();
}

// Closes each stream before the connection it was made on, for the main pair and then for the
// radio fallback pair.
void PipView::dropConnection()
{
    closeStream(m_stream);
    if (m_connection) {
        NetConnection* nc = m_connection;
        m_connection = nullptr;
        nc->removeAllListenersOf(this);
        nc->setClient(nullptr);
        nc->close();
        nc->deleteLater();
    }
    closeStream(m_sound);
    if (m_soundConnection) {
        m_soundConnection->removeAllListenersOf(this);
        m_soundConnection->close();
        m_soundConnection->deleteLater();
        m_soundConnection = nullptr;
    }
}

// The part shared by play() and stop(). seekTime is kept, so playing the same VOD item again
// continues from there. The status timer may go on ticking, as its handler checks isConnected()
// first.
void PipView::endPlaying()
{
    // Whatever plays next starts unpaused.
    isPause = false;
    galleryPlaceHolder->hide();
    m_gallery->stopSlideShow();
    // playGallery hides this button, so it is brought back here.
    btnAudio->show();
    radioImageBg->hide();
    dropConnection();
}

void PipView::stop()
{
    // Camera frames and the last video picture are cleared here and not in endPlaying, so play()
    // alone does not do it.
    stopCameraPolling();
    videoSurface->clearFrame();
    endPlaying();
}

void PipView::play()
{
    endPlaying();
    const ContentPtr item =
        playListIdx >= 0 && playListIdx < playList.size() ? playList.at(playListIdx) : nullptr;
    // An index past the end finishes quietly with the previous playback already closed, which is
    // how a list ends after its last item.
    if (!item)
        return;
    resList = item->resList.value().value_or(RecordList<Res>());
    if (resList.isEmpty())
        return;
    // The index may come from an item with more renditions. With three of them an index of 5
    // becomes 2; the list is not empty here, so the upper bound is at least 0.
    resListIdx = qBound(0, resListIdx, int(resList.size()) - 1);
    // Walk down to an available rendition that has an address.
    if (!resList.at(resListIdx) || resList.at(resListIdx)->available != 1) {
        // With index 3 chosen and 3 and 2 unavailable, a usable rendition 1 is taken. Higher ones
        // are not tried, and if none fits the index stays where it was.
        for (int i = resListIdx; i >= 0; --i) {
            const ResPtr r = resList.at(i);
            if (r && r->available == 1 && !r->connection_url.value().isEmpty()) {
                resListIdx = i;
                break;
            }
        }
    }
    const ResPtr res = resList.at(resListIdx);
    m_url = res ? res->connection_url.value().toString() : QString();
    if (isCamera()) {
        // Camera frames need no media server.
        openStream();
        return;
    }
    auto* nc = new NetConnection(this);
    m_connection = nc;
    nc->setClient(this);
    // Added before connect(), so an early status is not lost.
    nc->addEventListener(NetStatusEvent::NET_STATUS, this, &PipView::onConnectionStatus);
    // On this and the next refusal the unopened connection stays in m_connection until
    // dropConnection removes it.
    if (m_url.isEmpty()) {
        report(PlayerEvent::NC_FAILED, {{u"message"_s, u"Video can't be played, missing address"_s}});
        return;
    }
    if (!MediaAddress::isMediaServer(m_url)) {
        qCWarning(lcTrace) << "pip: refused a connection address that is not rtmp or rtmps";
        report(PlayerEvent::NC_FAILED, {{u"message"_s, translated(u"failed"_s)}});
        return;
    }
    nc->connect(m_url, PlayerView::connectArguments(m_channel, token));
}

void PipView::onConnectionStatus(const NetStatusEvent& event)
{
    // No reconnection: only a success acts.
    if (event.code() == NetStatusEvent::CONNECT_SUCCESS)
        openStream();
}

// Reached from play() for cameras, from a successful connection and from a publish notice. It can
// run repeatedly, since it ends the polling and the stream of an earlier call first.
void PipView::openStream()
{
    const ResPtr res =
        resListIdx >= 0 && resListIdx < resList.size() ? resList.at(resListIdx) : nullptr;
    stopCameraPolling();
    if (isCamera()) {
        // A camera has no use for a connection left from an earlier item.
        dropConnection();
        startCameraPolling();
        return;
    }
    if (!m_connection || !m_connection->connected())
        return;
    closeStream(m_stream);
    auto* ns = new NetStream(m_connection, this);
    m_stream = ns;
    ns->addEventListener(NetStatusEvent::NET_STATUS, this, &PipView::onStreamStatus);
    // A new stream does not know the earlier setting, so the stored volume is applied before it
    // plays.
    ns->setVolume(m_volume);
    ns->setBufferTime(bufferTime);
    ns->play(res ? res->stream_name.value().toString() : QString());
    // The seek follows play() because it acts on the stream just started. playNext zeroes seekTime
    // so that a new item begins at its start.
    if (mode == PlayerView::MODE_VOD && seekTime > 0)
        ns->seek(seekTime);
    ns->attachVideo(videoSurface);
}

void PipView::onStreamStatus(const NetStatusEvent& event)
{
    const QString code = event.code();
    if (code == NetStream::PLAY_START) {
        // In this mode the timer is not started, so seekTime is not updated by ticks.
        if (mode != PlayerView::MODE_SOCIALNETWORK)
            m_statusTimer->start(STATUS_TICK_MS);
    } else if (code == "NetStream.Play.PublishNotify"_L1) {
        // The broadcast was published again, so a new stream replaces the one that sent this
        // event.
        openStream();
    } else if (code == NetStream::PLAY_STOP && mode == PlayerView::MODE_VOD) {
        // Just VOD moves on by itself; a live stream that stops stays on its item.
        playNext();
    }
}

void PipView::pause()
{
    // Set even when nothing is connected; endPlaying resets it before the next playback.
    isPause = true;
    if (isConnected())
        m_stream->pause();
}

void PipView::playResume(double rewindSeconds)
{
    if (!isConnected())
        return;
    if (rewindSeconds > 0) {
        // Counts from the last position the timer stored: 12 with a rewind of 5 gives 7, and a
        // rewind of 15 stops at 0.
        seekTime = qMax(seekTime - rewindSeconds, 0.0);
        m_stream->seek(seekTime);
    }
    m_stream->resume();
    isPause = false;
}

void PipView::playNext()
{
    ++playListIdx;
    // Without this, openStream would seek the next item to the old item's position.
    seekTime = 0;
    play();
}

void PipView::volume(double v)
{
    // Values outside 0 to 1 are clamped, and the result is kept for streams opened later.
    m_volume = qBound(0.0, v, 1.0);
    isMuted = m_volume == 0;
    // Struck through while silent.
    QFont font = btnAudio->font();
    font.setStrikeOut(isMuted);
    btnAudio->setFont(font);
    for (NetStream* s : {m_stream.data(), m_sound.data()})
        if (s)
            s->setVolume(m_volume);
}

void PipView::playRadio(const QString& title, const QString& url, const QString& thumbnail)
{
    // A full stop, so no camera frame or old video picture remains behind the radio picture.
    stop();
    if (!thumbnail.isEmpty()) {
        const QString width = QString::number(radioImageBg->width());
        // The width is added with "&", so the thumbnail address is expected to have a query part
        // already. A 320 wide label adds "&w=320", and "_320" is passed along as the last
        // argument.
        const QString picture = thumbnail + u"&w="_s + width;
        if (MediaAddress::isWeb(picture))
            ImageUtil::setImageFromUrl({radioImageBg,
                                        [bg = QPointer<QLabel>(radioImageBg)](const ImageSource& source) {
                                            if (bg)
                                                bg->setPixmap(QPixmap::fromImage(source.toImage()));
                                        }},
                                       picture, std::nullopt, u"_"_s + width);
    }
    radioImageBg->show();
    radioImageBg->raise();
    // Stored before connecting, because the connection's success handler plays m_url.
    m_url = url;
    report(PlayerEvent::ONPLAY, {{u"mode"_s, mode}, {u"title"_s, title}});
    report(PlayerEvent::NC_CONNECTING, {{u"message"_s, u"Connecting"_s}});
    auto* nc = new NetConnection(this);
    m_connection = nc;
    nc->setClient(this);
    nc->addEventListener(NetStatusEvent::NET_STATUS, this, &PipView::onRadioConnectionStatus);
    // A null address means no media server: the stream opened on success fetches the web address
    // itself.
    nc->connect(nullptr);
}

void PipView::onRadioConnectionStatus(const NetStatusEvent& event)
{
    const QString code = event.code();
    if (code == NetStatusEvent::CONNECT_SUCCESS) {
        report(PlayerEvent::NC_CONNECTED, {{u"message"_s, translated(u"connected"_s)}});
        if (!m_connection || !m_connection->connected())
            return;
        // Addresses that are not http or https are refused before a stream is made, and are
        // reported like a missing stream.
        if (!MediaAddress::isWeb(m_url)) {
            report(PlayerEvent::NS_STREAMNOTFOUND, {{u"message"_s, translated(u"streamnotfound"_s)}});
            return;
        }
        closeStream(m_stream);
        auto* ns = new NetStream(m_connection, this);
        m_stream = ns;
        ns->addEventListener(NetStatusEvent::NET_STATUS, this, &PipView::onRadioStreamStatus);
        ns->setBufferTime(bufferTime);
        ns->setVolume(m_volume);
        ns->play(m_url);
    } else if (code == NetStatusEvent::CONNECT_CLOSED) {
        isPause = false;
    }
}

void PipView::onRadioStreamStatus(const NetStatusEvent& event)
{
    const QString code = event.code();
    // Not yet reported as a failure, because the streamed sound gets a try at the same address
    // first.
    if (code == NetStream::PLAY_STREAMNOTFOUND)
        playStreamedSound();
    else if (code == NetStream::PLAY_START)
        report(PlayerEvent::NS_START, {{u"message"_s, translated(u"nowplaying"_s)}});
}

// Second attempt for radio, on its own connection and stream. A failure is reported from here, and
// success is reported when the buffer first fills and not at play start.
void PipView::playStreamedSound()
{
    closeStream(m_sound);
    auto* nc = new NetConnection(this);
    m_soundConnection = nc;
    m_soundStarted = false;
    // The trailing this names the listener's owner, which is what lets removeAllListenersOf(this)
    // detach the lambda.
    nc->addEventListener(NetStatusEvent::NET_STATUS, [this, nc](const Event& e) {
        // The second test ignores a late success from a connection that has been replaced or
        // dropped since.
        if (static_cast<const NetStatusEvent&>(e).code() != NetStatusEvent::CONNECT_SUCCESS ||
            nc != m_soundConnection)
            return;
        auto* ns = new NetStream(nc, this);
        m_sound = ns;
        ns->setBufferTime(8.0);
        ns->setVolume(m_volume);
        ns->addEventListener(NetStatusEvent::NET_STATUS, [this](const Event& e) {
            const QString code = static_cast<const NetStatusEvent&>(e).code();
            if (code == NetStream::PLAY_STREAMNOTFOUND || code == NetStream::PLAY_FAILED) {
                report(PlayerEvent::NS_STREAMNOTFOUND, {{u"message"_s, translated(u"streamnotfound"_s)}});
            } else if (code == "NetStream.Buffer.Full"_L1 && !m_soundStarted) {
                m_soundStarted = true;
                report(PlayerEvent::NS_START, {{u"message"_s, translated(u"nowplaying"_s)}});
            }
        }, this);
        ns->play(m_url);
    }, this);
    nc->connect(nullptr);
}

void PipView::playGallery(int index)
{
    btnAudio->hide(); // out of the row while photos show
    m_gallery->show(index);
}

void PipView::playNextGallery()
{
    // Asked for at the last photo, this leads through endOfPhotos to the ONGALLERY_ENDOFPHOTO
    // report.
    m_gallery->next();
}

void PipView::playPrevGallery()
{
    m_gallery->previous();
}

void PipView::startTimerGallery()
{
    m_gallery->startSlideShow();
}

void PipView::stopTimerGallery()
{
    m_gallery->stopSlideShow();
}

bool PipView::slideShowRunning() const
{
    return m_gallery->slideShowRunning();
}

bool PipView::isCamera() const
{
    // Decided by the channel's type and not by mode; without a channel it is false.
    return m_channel &&
           m_channel->channel_type_id.value() == ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID;
}

void PipView::startCameraPolling()
{
    clearCameraFrames();
    imagePlaceHolder->show();
    imagePlaceHolder->raise();
    // The poller gets a function and not a fixed record, so a changed rendition index or list is
    // seen the next time it asks. Out of range gives null.
    m_camera->start([this] {
        return resListIdx >= 0 && resListIdx < resList.size() ? resList.at(resListIdx) : nullptr;
    });
}

void PipView::stopCameraPolling()
{
    // Polling ends before the frames are cleared, so the cleared area is not filled again.
    m_camera->stop();
    clearCameraFrames();
    imagePlaceHolder->hide();
}

bool PipView::cameraPolling() const
{
    return m_camera->isActive();
}

// Each frame lies on top of the earlier ones until the file sequence starts again.
void PipView::addCameraFrame(const QImage& frame)
{
    if (frame.isNull())
        return;
    // Frames are direct children of the holder, which is how clearing, counting and resizing find
    // them.
    auto* picture = new QLabel(imagePlaceHolder);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(frame));
    picture->setGeometry(imagePlaceHolder->rect());
    picture->show();
    picture->raise();
}

void PipView::clearCameraFrames()
{
    // findChildren returns its own list, so deleting the labels does not disturb the loop.
    qDeleteAll(imagePlaceHolder->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
}

int PipView::cameraFrameCount() const
{
    return int(imagePlaceHolder->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size());
}

QString PipView::getMobileId()
{
    return UserActivity::getInstance()->getMobileId();
}

QVariantList PipView::getPlayingInfo()
{
    // Either index may be out of range, for example before the first play; null is then passed on
    // for that part.
    const ContentPtr item =
        playListIdx >= 0 && playListIdx < playList.size() ? playList.at(playListIdx) : nullptr;
    const ResPtr res =
        resListIdx >= 0 && resListIdx < resList.size() ? resList.at(resListIdx) : nullptr;
    return PlayerView::playingInfo(m_channel, token, item, res);
}

bool PipView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == alertBtn && event->type() == QEvent::MouseButtonRelease)
        alertFrame->hide();
    if (watched == groupPlayer) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Global positions keep the distance right even if the view itself moves between press
            // and release.
            m_pressAt = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // A release close to the press gives 0 and toggles the controls, and so does a
            // vertical drag. A sideways swipe steps the photos in gallery mode and does nothing in
            // other modes.
            const int swipe = GalleryStepper::swipeOf(at - m_pressAt);
            if (swipe != 0 && mode == PlayerView::MODE_PHOTO_GALLERY)
                m_gallery->swipe(swipe);
            else if (swipe == 0)
                showControl = !showControl.value();
        }
    }
    // The event is observed and not consumed here, so the watched widgets still get their normal
    // handling.
    return QFrame::eventFilter(watched, event);
}
