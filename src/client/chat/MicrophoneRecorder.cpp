/*
 * Gathers the source's float samples as 16-bit PCM between record and stop, then emits them as one
 * mono WAV. Batches arrive through onSamples, which drops them unless a recording is on.
 */
#include "client/chat/MicrophoneRecorder.h"

#include "client/chat/AudioSampleSource.h"
#include "client/chat/WavFile.h"

#include <QtEndian>

MicrophoneRecorder::MicrophoneRecorder(AudioSampleSource* source, QObject* parent)
    : QObject(parent), m_source(source)
{
    if (!source)
        return;
    connect(source, &AudioSampleSource::samplesCaptured, this, &MicrophoneRecorder::onSamples);
    // A status change restarts the elapsed time at the samples held so far, two bytes each; the
    // samples themselves stay in the recording.
    connect(source, &AudioSampleSource::statusChanged, this,
            [this] { m_countFrom = m_pcm.size() / 2; });
}

void MicrophoneRecorder::record()
{
    if (!m_source)
        return;
    m_pcm.clear();
    m_countFrom = 0;
    m_recording = true;
    m_source->start();
}

void MicrophoneRecorder::stop()
{
    if (!m_recording)
        return;
    // The recording flag is still set here: a source may deliver its last samples from within its
    // stop, and onSamples would otherwise drop them.
    if (m_source)
        m_source->stop();
    m_recording = false;
    const QByteArray wav = WavFile::encode(m_pcm, AudioSampleSource::SAMPLE_RATE, 1);
    // Emptied before the signal, so a slot that starts a new recording at once does not lose its
    // samples.
    m_pcm.clear();
    Q_EMIT complete(wav);
}

void MicrophoneRecorder::onSamples(const QList<float>& samples)
{
    if (!m_recording)
        return;
    const qsizetype at = m_pcm.size();
    m_pcm.resize(at + samples.size() * 2);
    char* out = m_pcm.data() + at;
    for (float s : samples) {
        qToLittleEndian(WavFile::toPcm16(s), out);
        out += 2;
    }
    const qint64 counted = m_pcm.size() / 2 - m_countFrom;
    // At 44100 Hz, 4410 counted samples give 100 ms.
    Q_EMIT progress(counted * 1000 / AudioSampleSource::SAMPLE_RATE);
}
