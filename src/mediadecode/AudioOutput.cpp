/*
 * Feeds PCM to a Qt audio sink and reports how much of it has been played. write() appends to a
 * byte queue, pump() moves as much as the device has room for, and m_queueHead marks the end of
 * the part already handed over. Without a default device that takes the format, m_sink stays null
 * and a running clock stands in for playback. Played time is capped at what was written, and
 * discard() resets queue, counters and device together.
 */
#include "mediadecode/AudioOutput.h"

#include "mediadecode/AudioDecoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace {
constexpr qint64 BytesPerSecond =
    qint64(AudioDecoder::OutputRate) * AudioDecoder::OutputChannels * 2;
}

qint64 AudioOutput::bytesToUs(qint64 bytes)
{
    // One second is 48000 * 2 * 2 = 192000 bytes, so 96000 bytes give 500000 us.
    return bytes * 1000000 / BytesPerSecond;
}

AudioOutput::AudioOutput(QObject* parent) : QObject(parent)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(AudioDecoder::OutputRate);
    format.setChannelCount(AudioDecoder::OutputChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    m_sink = new QAudioSink(device, format, this);
    m_sink->setBufferSize(int(BytesPerSecond / 5)); // 200 ms in the device
}

AudioOutput::~AudioOutput()
{
    if (m_sink)
        m_sink->stop();
}

void AudioOutput::write(const QByteArray& pcm)
{
    // Everything queued has been handed over, so the buffer can restart at offset 0 without moving
    // any bytes.
    if (m_queueHead > 0 && m_queueHead == m_queue.size()) {
        m_queue.clear();
        m_queueHead = 0;
    }
    m_queue.append(pcm);
    m_written += pcm.size();
    if (!m_sink) {
        // The null sink needs no queue: only the count matters.
        m_queue.clear();
        m_queueHead = 0;
    }
}

void AudioOutput::pump()
{
    if (!m_running)
        return;
    if (!m_sink) {
        // Adds the time since the last pump but stops at the end of the written audio: with 40 ms
        // left and 100 ms elapsed it advances 40 ms, and the other 60 ms are not credited to later
        // audio.
        m_nullPlayedUs = std::min(writtenUs(), m_nullPlayedUs + m_runClock.nsecsElapsed() / 1000);
        m_runClock.restart();
        return;
    }
    if (!m_device || m_queueHead >= m_queue.size())
        return;
    const qint64 room = m_sink->bytesFree();
    if (room <= 0)
        return;
    const qint64 n = m_device->write(m_queue.constData() + m_queueHead,
                                     std::min<qint64>(room, m_queue.size() - m_queueHead));
    if (n > 0)
        m_queueHead += n;
    // Removing from the front moves the remaining bytes, so it waits until more than 1 MiB has
    // been consumed.
    if (m_queueHead > (1 << 20)) { // compact now and then
        m_queue.remove(0, m_queueHead);
        m_queueHead = 0;
    }
}

void AudioOutput::setRunning(bool running)
{
    if (running == m_running)
        return;
    // This has to run while m_running is still true, or pump() would return at once and the null
    // sink would lose the time played since the last pump.
    if (!running)
        pump();
    m_running = running;
    if (!m_sink) {
        if (running)
            m_runClock.start();
        return;
    }
    if (running) {
        // The first run opens the device; later ones resume the suspended sink, which keeps the
        // audio it already holds.
        if (!m_device) {
            m_device = m_sink->start();
            m_sink->setVolume(m_volume);
        } else {
            m_sink->resume();
        }
        pump();
    } else if (m_device) {
        m_sink->suspend();
    }
}

void AudioOutput::discard()
{
    m_queue.clear();
    m_queueHead = 0;
    m_written = 0;
    m_nullPlayedUs = 0;
    // Time that passed before the discard must not count as playback of the audio written after
    // it.
    m_runClock.restart();
    if (m_sink && m_device) {
        m_sink->stop(); // drops what the device holds; processedUSecs starts again
        m_device = nullptr;
        if (m_running) {
            m_device = m_sink->start();
            m_sink->setVolume(m_volume);
        }
    }
}

qint64 AudioOutput::playedUs() const
{
    if (!m_sink)
        return m_nullPlayedUs;
    if (!m_device)
        return 0;
    return std::min(writtenUs(), m_sink->processedUSecs());
}

void AudioOutput::setVolume(double level)
{
    m_volume = std::clamp(level, 0.0, 1.0);
    if (m_sink)
        m_sink->setVolume(m_volume);
}
