#pragma once

#include "mediadecode/FlvReader.h"
#include "mediadecode/VideoFrameSink.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace mediatest {

// Runs the ffmpeg command line; false with its error output when it fails.
bool runFfmpeg(const QStringList& args, QString* error = nullptr);

// Writes an FLV file made by ffmpeg: SMPTE bars and a tone, H.264 with a keyframe every
// `gop` frames at 25 frames/s, and `audio` "aac", "mp3" or "" (no audio).
bool makeFlv(const QString& path, double seconds, const QString& audio = QStringLiteral("aac"),
             int gop = 25, const QString& size = QStringLiteral("320x240"),
             const QStringList& extra = {});

std::vector<FlvReader::Tag> readTags(const QString& path);

// Records the frames a stream presents.
class RecordingSink : public QObject, public VideoFrameSink
{
    Q_OBJECT
    Q_INTERFACES(VideoFrameSink)
public:
    void presentFrame(const VideoPicture& frame) override
    {
        picture = frame;
        ++frames;
    }
    void clearFrame() override { picture = VideoPicture(); }
    // The last picture presented, as RGB32.
    QImage last() const { return picture.toImage(); }
    VideoPicture picture;
    int frames = 0;
};

// Collects the lines of the client's trace while it lives.
class TraceCapture
{
public:
    TraceCapture();
    ~TraceCapture();
    bool contains(const QString& text) const;
    QStringList lines() const;
};

// The SMPTE bar colours, left to right, in the top two thirds of the picture.
QColor barColour(int index);
// True when `c` is within `tolerance` of `expected` on every channel.
bool near(QColor c, QColor expected, int tolerance = 40);

} // namespace mediatest
