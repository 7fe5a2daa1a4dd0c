/*
 * Runs the GUI-thread half of an HTTP media read: it starts a reader thread, tells it how far the
 * playback's buffer reaches, and passes what comes back to the receiver. The two threads meet in
 * one HttpReaderShared, made anew by open() and held by both, so either side may go first.
 * Deliveries return as queued calls carrying a generation number; open() and seek() raise it,
 * which makes deliver() drop tags read for an older position.
 */
#include "mediadecode/HttpMediaInput.h"

#include "mediadecode/HttpMediaReader.h"
#include "mediadecode/MediaPlayback.h"

#include <QPointer>
#include <QThread>
#include <algorithm>

namespace {
constexpr int PublishMs = 50;
}

HttpMediaInput::HttpMediaInput(const MediaPlayback* playback, HttpMediaReceiver* receiver,
                               QObject* parent)
    : QObject(parent), m_playback(playback), m_receiver(receiver)
{
    m_publish.setInterval(PublishMs);
    connect(&m_publish, &QTimer::timeout, this, &HttpMediaInput::publish);
}

HttpMediaInput::~HttpMediaInput()
{
    close();
}

void HttpMediaInput::open(const QString& url, double startSeconds)
{
    close();
    m_closed = false;
    ++m_gen;
    m_shared = std::make_shared<HttpReaderShared>();
    m_shared->seekGen = m_gen;
    // Runs on the reader thread, under the shared mutex, so never after close().
    std::weak_ptr<HttpReaderShared> weak = m_shared;
    // The state is held weakly, as it owns this function and a strong pointer would keep both
    // alive in a ring.
    m_shared->post = [this, weak](quint64 gen, HttpMediaDelivery d) {
        QMetaObject::invokeMethod(
            this,
            [this, weak, gen, d = std::move(d)]() mutable {
                const auto s = weak.lock();
                if (s) {
                    // Counted down even for a delivery that is then dropped; otherwise the reader
                    // would reach its in-flight limit and stop.
                    std::lock_guard lock(s->mutex);
                    --s->inFlight;
                }
                // A reader of an earlier open() may have posted before it was closed.
                if (s && s == m_shared)
                    deliver(gen, std::move(d));
            },
            Qt::QueuedConnection);
    };
    // Before the thread starts, so that its first wait sees the real lead and not the default.
    publish();
    QThread* thread =
        QThread::create(runHttpMediaReader, m_shared, m_gen, url.toUtf8(), startSeconds);
    thread->setObjectName(QStringLiteral("media http"));
    // The thread ends by itself once interrupted; nobody waits for it.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    m_publish.start();
}

void HttpMediaInput::seek(double seconds)
{
    if (m_closed || !m_shared)
        return;
    ++m_gen;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->seekGen = m_gen;
        m_shared->seekSeconds = std::max(0.0, seconds);
        m_shared->aheadMs = 0;
    }
    m_shared->wake.notify_all();
}

void HttpMediaInput::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_publish.stop();
    if (!m_shared)
        return;
    {
        // send() calls post under this same mutex, so once the lock is gained no call is under way
        // and none follows.
        std::lock_guard lock(m_shared->mutex);
        m_shared->post = nullptr;
    }
    m_shared->abort = true;
    m_shared->wake.notify_all();
}

void HttpMediaInput::publish()
{
    if (m_closed || !m_shared)
        return;
    const qint64 ahead = qint64(m_playback->bufferLength() * 1000.0);
    // A buffer time of 2 s gives 2000 + 1500 = 3500 ms; long ones stop at 60000 ms.
    const qint64 lead =
        std::min<qint64>(qint64(m_playback->bufferTime() * 1000.0) + ReadAheadMs, MaxReadAheadMs);
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->aheadMs = ahead;
        m_shared->leadMs = lead;
    }
    m_shared->wake.notify_all();
}

void HttpMediaInput::deliver(quint64 gen, HttpMediaDelivery d)
{
    // Data and its end belong to a position; a seek drops what was read for the last one.
    const bool positional = d.kind == HttpMediaDelivery::Tags || d.kind == HttpMediaDelivery::Ended;
    if (m_closed || (positional && gen != m_gen))
        return;
    QPointer<HttpMediaInput> alive(this);
    switch (d.kind) {
    case HttpMediaDelivery::Opened:
        m_receiver->httpMediaOpened(d.metadata);
        break;
    case HttpMediaDelivery::NotFound:
        m_publish.stop();
        m_receiver->httpMediaNotFound(d.reason);
        break;
    case HttpMediaDelivery::Ended:
        m_receiver->httpMediaEnded();
        break;
    case HttpMediaDelivery::Failed:
        m_publish.stop();
        m_receiver->httpMediaFailed(d.reason);
        break;
    case HttpMediaDelivery::Tags:
        for (const auto& t : d.tags) {
            m_receiver->httpMediaTag(t.type, t.timestamp, t.body);
            // The receiver may have deleted, closed or moved this input during the call; alive is
            // tested first, as the members are gone after a delete.
            if (!alive || m_closed || gen != m_gen)
                return;
        }
        break;
    }
    if (alive)
        publish();
}
