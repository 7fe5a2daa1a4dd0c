/*
 * Added bytes go to a running total and to the current slot of the track's window; a rate is
 * summed when asked for, so it falls while no data comes.
 */
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <array>

// Rolling one-second payload rates of a stream and its video byte total.
class StreamStatistics
{
public:
    StreamStatistics();

    void addVideo(qint64 bytes);
    void addAudio(qint64 bytes);

    qint64 videoBytesPerSecond() const;
    qint64 audioBytesPerSecond() const;
    qint64 videoByteCount() const { return m_videoTotal; }
    qint64 audioByteCount() const { return m_audioTotal; }

private:
    static constexpr int Slots = 10; // of 100 ms each
    struct Window
    {
        std::array<qint64, Slots> bytes{};
        // Absolute slot number of the latest write, not an index; -1 until the first.
        qint64 lastSlot = -1;
    };
    qint64 slotNow() const;
    static void roll(Window& w, qint64 slot);
    static qint64 sum(const Window& w, qint64 slot);

    QElapsedTimer m_clock;
    mutable Window m_video, m_audio;
    qint64 m_videoTotal = 0, m_audioTotal = 0;
};
