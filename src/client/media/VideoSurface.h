#pragma once

#include "mediadecode/VideoFrameSink.h"

#include <QImage>
#include <QWidget>

// The widget a stream draws into. The picture is stretched to the widget, smoothed when
// smoothing is on. Two surfaces in the same box show two streams one above the other.
class VideoSurface : public QWidget, public VideoFrameSink
{
    Q_OBJECT
    Q_INTERFACES(VideoFrameSink)
public:
    explicit VideoSurface(QWidget* parent = nullptr);

    void setSmoothing(bool on);
    bool smoothing() const { return m_smoothing; }

    void presentFrame(const QImage& frame) override;
    void clearFrame() override;
    const QImage& currentFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
    bool m_smoothing = true;
};
