#pragma once

#include "foundation/model/Res.h"

#include <QImage>
#include <QObject>
#include <functional>

class RepeatTimer;

// Camera frames of a rendition: one request a second with at most one in flight, at
// stream_name + res_id + "/" + file + "?time=" + now in ms. The file is "oneshotimage.jpg"
// until a request fails, then "1.jpg" to "59.jpg" in turn (the counter also moves while the
// one-shot name is asked for). Both players show the frames in their own way.
class CameraPoller : public QObject
{
    Q_OBJECT
public:
    static constexpr int TICK_MS = 1000;
    static constexpr int LAST_FILE = 59;

    explicit CameraPoller(QObject* parent = nullptr);

    // Polls from the first file again; rendition is asked at every tick.
    void start(std::function<ResPtr()> rendition);
    // An answer still on its way is dropped.
    void stop();
    bool isActive() const;
    // Of the last answer, kbit/s.
    int downloadSpeed() const { return m_downloadSpeed; }

Q_SIGNALS:
    // A request ended with the counter past the last file; before that request's frame.
    void cycleEnded();
    // A frame's answer; frame is null when the body does not decode.
    void answered(const QImage& frame, qsizetype bytes);

private:
    void onTick();
    void requestEnded(bool ok);

    std::function<ResPtr()> m_rendition;
    RepeatTimer* m_timer;
    bool m_isOneShot = true;
    bool m_requestCompleted = true;
    int m_imageIdx = 1;
    int m_downloadSpeed = 0;
    quint64 m_request = 0;
};
