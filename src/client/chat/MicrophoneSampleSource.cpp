/*
 * Captures the default microphone and passes it on as float samples, whatever format the device
 * delivers. The constructor settles device and format; start opens a fresh QAudioSource, whose
 * readyRead drives readAvailable, and stop fetches the remainder before closing it. With no input
 * device, start does nothing.
 */
#include "client/chat/MicrophoneSampleSource.h"

#include "foundation/util/Trace.h"

#include <QAudioSource>
#include <QMediaDevices>

MicrophoneSampleSource::MicrophoneSampleSource(QObject* parent)
    : AudioSampleSource(parent), m_device(QMediaDevices::defaultAudioInput())
{
    m_format.setSampleRate(SAMPLE_RATE);
    m_format.setChannelCount(1);
    m_format.setSampleFormat(QAudioFormat::Int16);
    // 16-bit is preferred; readAvailable later looks at this same format to decide how to read the
    // bytes.
    if (!m_device.isNull() && !m_device.isFormatSupported(m_format))
        m_format.setSampleFormat(QAudioFormat::Float);
}

MicrophoneSampleSource::~MicrophoneSampleSource()
{
    stop();
}

void MicrophoneSampleSource::start()
{
    stop();
    if (m_device.isNull())
        return;
    m_source = std::make_unique<QAudioSource>(m_device, m_format);
    // Silence is captured too: no gate, full volume.
    m_source->setVolume(1.0);
    // Connected before the source starts, so the state change caused by starting is reported as
    // well.
    connect(m_source.get(), &QAudioSource::stateChanged, this,
            [this] { Q_EMIT statusChanged(); });
    m_io = m_source->start();
    if (!m_io) {
        qCWarning(lcTrace) << "Recorder: the microphone could not be opened";
        return;
    }
    connect(m_io, &QIODevice::readyRead, this, &MicrophoneSampleSource::readAvailable);
}

void MicrophoneSampleSource::stop()
{
    if (!m_source)
        return;
    // What is still buffered must be read while the source is open; this can emit samplesCaptured
    // from within stop.
    readAvailable();
    m_source->stop();
    m_source.reset();
}

void MicrophoneSampleSource::readAvailable()
{
    if (!m_io)
        return;
    const QByteArray bytes = m_io->readAll();
    QList<float> samples;
    if (m_format.sampleFormat() == QAudioFormat::Float) {
        const auto* f = reinterpret_cast<const float*>(bytes.constData());
        samples.reserve(bytes.size() / 4);
        for (qsizetype i = 0; i < bytes.size() / 4; ++i)
            samples << f[i];
    } else {
        const auto* s = reinterpret_cast<const qint16*>(bytes.constData());
        samples.reserve(bytes.size() / 2);
        // Scales to -1 up to just under 1: -32768 becomes -1.0 and 16384 becomes 0.5.
        for (qsizetype i = 0; i < bytes.size() / 2; ++i)
            samples << s[i] / 32768.0f;
    }
    if (!samples.isEmpty())
        Q_EMIT samplesCaptured(samples);
}
