#pragma once

#include "foundation/model/Channel.h"

#include <QObject>
#include <QPoint>

class QLabel;
class QWidget;
class RepeatTimer;

// The photo gallery of a player: photo i of the channel's product list at screen width
// through the "photo_" cache, the two arrows, next and previous with the end-of-photos
// notice, the 5 s slide show and swipes. The photo index is the player's own field.
class GalleryStepper : public QObject
{
    Q_OBJECT
public:
    static constexpr int SLIDE_SHOW_MS = 5000;

    // channel and index are the player's fields and outlive the stepper. The arrows show
    // at 0.5 opacity where a neighbour photo exists, endOpacity at the ends.
    GalleryStepper(const ChannelPtr& channel, int& index, QWidget* placeHolder, QLabel* photo,
                   QLabel* leftArrow, QLabel* rightArrow, double endOpacity, QObject* parent);

    int count() const;
    // An index below 0 is out of range like one past the end: no photo, arrows kept.
    void show(int index);
    void next();
    void previous();
    // Only with more than one photo.
    void startSlideShow();
    void stopSlideShow();
    bool slideShowRunning() const;
    // -1 towards the left (next), +1 (previous); stops the slide show.
    void swipe(int direction);
    // The swipe a drag from a press to a release makes: -1, +1 or 0 (too short or vertical).
    static int swipeOf(QPoint delta);
    // The arrows: 40 x 60 at the middle of the sides of area.
    void layOut(const QRect& area);

Q_SIGNALS:
    // The next photo was asked for at the last one.
    void endOfPhotos();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ChannelPtr& m_channel;
    int& m_index;
    QWidget* m_placeHolder;
    QLabel* m_photo;
    QLabel* m_left;
    QLabel* m_right;
    double m_endOpacity;
    RepeatTimer* m_timer;
};
