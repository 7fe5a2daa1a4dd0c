#pragma once

#include <QElapsedTimer>

// The presentation clock in media milliseconds. It runs on the wall clock and is pulled
// to the audio position whenever audio plays and the two drift apart (audio master).
class PlaybackClock
{
public:
    // Largest drift from the audio position before the clock follows it.
    static constexpr qint64 MaxDriftMs = 40;

    void reset(qint64 mediaMs);
    void setRunning(bool running);
    bool isRunning() const { return m_running; }
    // Pulls the clock to where the audio is.
    void syncToAudio(qint64 audioMediaMs);
    qint64 now() const;

private:
    qint64 m_anchorMedia = 0;
    QElapsedTimer m_wall;
    bool m_running = false;
};
