// PlayerView: the photo gallery, its arrows, slide show and swipes.
#include "client/media/PlayerView.h"

#include "client/media/GalleryStepper.h"

#include <QMouseEvent>

void PlayerView::playGallery(int index)
{
    m_gallery->show(index);
}

void PlayerView::playNextGallery()
{
    m_gallery->next();
}

void PlayerView::playPrevGallery()
{
    m_gallery->previous();
}

void PlayerView::startTimerGallery()
{
    m_gallery->startSlideShow();
}

void PlayerView::stopTimerGallery()
{
    m_gallery->stopSlideShow();
}

bool PlayerView::slideShowRunning() const
{
    return m_gallery->slideShowRunning();
}

// Releases in other modes arrive here too and are ignored.
void PlayerView::swipe(int offsetX)
{
    if (mode == MODE_PHOTO_GALLERY)
        m_gallery->swipe(offsetX);
}

void PlayerView::mousePressEvent(QMouseEvent* event)
{
    // Kept until the release, which measures the drag from this point.
    m_pressAt = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void PlayerView::mouseReleaseEvent(QMouseEvent* event)
{
    // The offset is release minus press, so pressing at x 300 and releasing at 180 hands swipeOf
    // an x of -120. A drag to the left is negative.
    swipe(GalleryStepper::swipeOf(event->position().toPoint() - m_pressAt));
    QWidget::mouseReleaseEvent(event);
}
