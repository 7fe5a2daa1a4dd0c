#pragma once

#include "mediadecode/VideoFrameSink.h"

#include <QImage>
#include <QWidget>

class QPainter;

// The widget a stream draws into. The picture is stretched to the widget, smoothed when
// smoothing is on. Two surfaces in the same box show two streams one above the other.
// A decoded picture of the widget's size is converted where it is painted: straight into
// the window's picture for whole rows, through a band of rows for the rest.
class VideoSurface : public QWidget, public VideoFrameSink
{
    Q_OBJECT
    Q_INTERFACES(VideoFrameSink)
public:
    explicit VideoSurface(QWidget* parent = nullptr);

    void setSmoothing(bool on);
    bool smoothing() const { return m_smoothing; }

    void presentFrame(const VideoPicture& frame) override;
    void clearFrame() override;
    const VideoPicture& currentPicture() const { return m_frame; }
    // The picture shown, as RGB32 (converted on each call from a decoded one).
    QImage currentFrame() const { return m_frame.toImage(); }
    // Rows written straight into the window's picture so far (for tests).
    int directRows() const { return m_directRows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool paintRows(QPainter& p, const QRegion& region);
    const QImage& wholeImage();

    VideoPicture m_frame;
    bool m_smoothing = true;
    QImage m_band;          // rows converted for the parts painted through it
    VideoPicture m_wholeOf; // the picture m_whole holds
    QImage m_whole;
    int m_directRows = 0;
};
