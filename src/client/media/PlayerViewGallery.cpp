// PlayerView: the photo gallery, its arrows, slide show and swipes.
#include "client/media/PlayerView.h"

#include "client/media/PlayerEvent.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/util/ScreenUtil.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {
constexpr int kSlideShowMs = 5000;
constexpr int kSwipeMinPx = 40;

void setOpacity(QLabel* arrow, double opacity)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(arrow->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(arrow);
        arrow->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}
} // namespace

int PlayerView::photoCount() const
{
    return m_channel ? int(m_channel->product_list.value().size()) : 0;
}

void PlayerView::playGallery(int index)
{
    playListIdx = index;
    galleryPlaceHolder->show();
    galleryPlaceHolder->raise();
    photoHolder->clear();
    const int count = photoCount();
    // An index below 0 is out of range like one past the end.
    const ProductPtr photo =
        index >= 0 && index < count ? m_channel->product_list.value().at(index) : nullptr;
    if (photo && !photo->thumbnail.value().isEmpty()) {
        QString address = photo->thumbnail.value().toString();
        const qsizetype w = address.indexOf("&w="_L1, 1);
        if (w >= 1)
            address.truncate(w);
        address += u"&w="_s + QString::number(ScreenUtil::getInstance()->width.value());
        if (isWebMediaAddress(address)) {
            QPointer<QLabel> holder = photoHolder;
            ImageUtil::setImageFromUrl(
                {photoHolder,
                 [holder](const ImageSource& source) {
                     const QImage image = source.toImage();
                     if (!holder)
                         return;
                     if (image.isNull()) {
                         holder->clear();
                         return;
                     }
                     holder->setPixmap(QPixmap::fromImage(image).scaled(
                         holder->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
                 }},
                address, std::nullopt, u"photo_"_s);
        }
    }
    leftArrow->setVisible(count > 1);
    rightArrow->setVisible(count > 1);
    setOpacity(leftArrow, index > 0 ? 0.5 : 0);
    setOpacity(rightArrow, index < count - 1 ? 0.5 : 0);
    leftArrow->raise();
    rightArrow->raise();
}

void PlayerView::playNextGallery()
{
    const int count = photoCount();
    if (count - 1 > playListIdx) {
        ++playListIdx;
        playGallery(playListIdx);
    }
    if (playListIdx >= count - 1)
        report(PlayerEvent::ONGALLERY_ENDOFPHOTO,
               {{u"mode"_s, mode}, {u"message"_s, u"Reload More Photos"_s}});
}

void PlayerView::playPrevGallery()
{
    if (photoCount() > 0 && playListIdx > 0) {
        --playListIdx;
        playGallery(playListIdx);
    }
}

void PlayerView::startTimerGallery()
{
    if (photoCount() <= 1 || m_galleryTimer->isActive())
        return;
    m_galleryTimer->start(kSlideShowMs);
}

void PlayerView::stopTimerGallery()
{
    m_galleryTimer->stop();
}

bool PlayerView::slideShowRunning() const
{
    return m_galleryTimer->isActive();
}

void PlayerView::swipe(int offsetX)
{
    if (mode != MODE_PHOTO_GALLERY || offsetX == 0)
        return;
    stopTimerGallery();
    if (offsetX < 0)
        playNextGallery();
    else
        playPrevGallery();
}

bool PlayerView::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == leftArrow || watched == rightArrow) &&
        event->type() == QEvent::MouseButtonRelease) {
        stopTimerGallery();
        if (watched == leftArrow)
            playPrevGallery();
        else
            playNextGallery();
        return true; // the tap goes no further
    }
    return QWidget::eventFilter(watched, event);
}

void PlayerView::mousePressEvent(QMouseEvent* event)
{
    m_pressAt = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void PlayerView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint d = event->position().toPoint() - m_pressAt;
    if (qAbs(d.x()) >= kSwipeMinPx && qAbs(d.x()) > qAbs(d.y()))
        swipe(d.x() < 0 ? -1 : 1);
    QWidget::mouseReleaseEvent(event);
}
