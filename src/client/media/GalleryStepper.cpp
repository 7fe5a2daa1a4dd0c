/*
 * Steps through a channel's photos by arrow tap, swipe or slide show timer. All three end in next
 * or previous, which call show to store the index, load the picture and set the arrows. A tap or a
 * swipe stops the slide show first, so the timer doesn't move on under the user's hand.
 * endOfPhotos tells the listener when the last photo is reached.
 */
#include "client/media/GalleryStepper.h"

#include "client/media/MediaAddress.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/util/ScreenUtil.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
constexpr int kSwipeMinPx = 40;

void setOpacity(QLabel* arrow, double opacity)
{
    // The label owns its effect, so the one made on the first call is reused and only its opacity
    // changes.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(arrow->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(arrow);
        arrow->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

} // namespace

GalleryStepper::GalleryStepper(const ChannelPtr& channel, int& index, QWidget* placeHolder,
                               QLabel* photo, QLabel* leftArrow, QLabel* rightArrow,
                               double endOpacity, QObject* parent)
    : QObject(parent), m_channel(channel), m_index(index), m_placeHolder(placeHolder),
      m_photo(photo), m_left(leftArrow), m_right(rightArrow), m_endOpacity(endOpacity),
      m_timer(new RepeatTimer(this))
{
    m_photo->setAlignment(Qt::AlignCenter);
    for (QLabel* arrow : {m_left, m_right}) {
        arrow->setAlignment(Qt::AlignCenter);
        arrow->setStyleSheet(QStringLiteral("color: white; font-size: 56px; background: rgba(0,0,0,120);"));
        arrow->installEventFilter(this);
    }
    connect(m_timer, &RepeatTimer::tick, this, &GalleryStepper::next);
}

int GalleryStepper::count() const
{
    return m_channel ? int(m_channel->product_list.value().size()) : 0;
}

void GalleryStepper::show(int index)
{
    m_index = index;
    m_placeHolder->show();
    m_placeHolder->raise();
    // The old photo goes at once, so a missing, refused or slow picture leaves the label empty.
    m_photo->clear();
    const int n = count();
    const ProductPtr photo = index >= 0 && index < n ? m_channel->product_list.value().at(index) : nullptr;
    if (photo && !photo->thumbnail.value().isEmpty()) {
        QString address = photo->thumbnail.value().toString();
        // Cuts the address from "&w=" on, including whatever follows, then asks for the screen's
        // width: at 1080, "a.jpg?id=7&w=200" becomes "a.jpg?id=7&w=1080".
        const qsizetype w = address.indexOf("&w="_L1, 1);
        if (w >= 1)
            address.truncate(w);
        address += u"&w="_s + QString::number(ScreenUtil::getInstance()->width.value());
        if (MediaAddress::isWeb(address)) {
            // The picture may arrive after the label is destroyed; the QPointer is null by then.
            QPointer<QLabel> holder = m_photo;
            ImageUtil::setImageFromUrl(
                {m_photo,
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
    m_left->setVisible(n > 1);
    m_right->setVisible(n > 1);
    // An arrow that can still move gets 0.5; at either end of the list it takes the opacity given
    // to the constructor.
    setOpacity(m_left, index > 0 ? 0.5 : m_endOpacity);
    setOpacity(m_right, index < n - 1 ? 0.5 : m_endOpacity);
    m_left->raise();
    m_right->raise();
}

void GalleryStepper::next()
{
    const int n = count();
    if (n - 1 > m_index)
        show(m_index + 1);
    // Tested after the step, so arriving at the last photo already emits: of 3 photos, going from
    // index 1 to 2 does. A further call on the last photo, or one with no photos, emits again
    // without showing anything.
    if (m_index >= n - 1)
        Q_EMIT endOfPhotos();
}

void GalleryStepper::previous()
{
    if (count() > 0 && m_index > 0)
        show(m_index - 1);
}

void GalleryStepper::startSlideShow()
{
    // A running timer is left alone, so a repeated call doesn't delay the next photo.
    if (count() <= 1 || m_timer->isActive())
        return;
    m_timer->start(SLIDE_SHOW_MS);
}

void GalleryStepper::stopSlideShow()
{
    m_timer->stop();
}

bool GalleryStepper::slideShowRunning() const
{
    return m_timer->isActive();
}

void GalleryStepper::swipe(int direction)
{
    if (direction == 0)
        return;
    stopSlideShow();
    // A finger moving left gives a negative direction and brings the next photo.
    if (direction < 0)
        next();
    else
        previous();
}

int GalleryStepper::swipeOf(QPoint delta)
{
    // The move must be at least 40 px and more sideways than vertical: (-50, 20) gives -1, while
    // (30, 0) and (50, 60) give 0.
    if (qAbs(delta.x()) >= kSwipeMinPx && qAbs(delta.x()) > qAbs(delta.y()))
        return delta.x() < 0 ? -1 : 1;
    return 0;
}

void GalleryStepper::layOut(const QRect& area)
{
    m_photo->setGeometry(area);
    m_left->setGeometry(area.left(), area.center().y() - 30, 40, 60);
    // QRect::right() is the last column inside the area, hence the + 1: an area from 0 to 799 puts
    // the 40 px arrow at 760, flush with the edge.
    m_right->setGeometry(area.right() + 1 - 40, area.center().y() - 30, 40, 60);
}

bool GalleryStepper::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_left || watched == m_right) && event->type() == QEvent::MouseButtonRelease) {
        stopSlideShow();
        if (watched == m_left)
            previous();
        else
            next();
        return true; // the tap goes no further
    }
    return QObject::eventFilter(watched, event);
}
