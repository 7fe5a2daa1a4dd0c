#pragma once

#include "mediadecode/VideoPicture.h"

#include <QObject>

// Where a stream's pictures go: a QObject (usually a widget) that implements this
// interface, so that a stream can hold it by a guarded pointer.
class VideoFrameSink
{
public:
    virtual ~VideoFrameSink() = default;
    virtual void presentFrame(const VideoPicture& frame) = 0;
    virtual void clearFrame() = 0;
};

#define VideoFrameSink_iid "pelmatv.media.VideoFrameSink"
Q_DECLARE_INTERFACE(VideoFrameSink, VideoFrameSink_iid)
