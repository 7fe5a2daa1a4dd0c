/*
 * Fetches camera pictures over HTTP, one request at a time, and hands each decoded frame on by
 * signal. Each timer tick asks the callback for the current rendition, builds the address and
 * sends the request, unless the last one is still open. Both start and stop raise the request
 * number, so an answer to an older request no longer matches and is ignored.
 */
#include "client/media/CameraPoller.h"

#include "client/media/MediaAddress.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/Trace.h"

#include <QDateTime>
#include <QUrl>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

CameraPoller::CameraPoller(QObject* parent) : QObject(parent), m_timer(new RepeatTimer(this))
{
    connect(m_timer, &RepeatTimer::tick, this, &CameraPoller::onTick);
}

void CameraPoller::start(std::function<ResPtr()> rendition)
{
    m_rendition = std::move(rendition);
    m_isOneShot = true;
    m_imageIdx = 1;
    m_requestCompleted = true;
    ++m_request;
    m_timer->start(TICK_MS);
}

void CameraPoller::stop()
{
    m_timer->stop();
    ++m_request;
    m_requestCompleted = true;
}

bool CameraPoller::isActive() const
{
    return m_timer->isActive();
}

void CameraPoller::onTick()
{
    if (!m_requestCompleted)
        return;
    const ResPtr res = m_rendition ? m_rendition() : nullptr;
    const QString file = m_isOneShot ? u"oneshotimage.jpg"_s
                                     : QString::number(m_imageIdx) + u".jpg"_s;
    // Moves on before the outcome is known: if the very first request fails, the next file is
    // "2.jpg".
    ++m_imageIdx;
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    const QString address = (res ? res->stream_name.value().toString() + res->res_id.value().toString()
                                 : QString()) +
                            u"/"_s + file + u"?time="_s + QString::number(start);
    // Without a rendition the address has no scheme and ends here. A refusal counts as a failure,
    // so numbered files follow, and it emits no signal.
    if (!MediaAddress::isWeb(address)) {
        qCWarning(lcTrace).noquote() << u"Refused a camera address that is not http(s)"_s;
        requestEnded(false);
        return;
    }
    m_requestCompleted = false;
    const quint64 request = ++m_request;
    HttpUtil::getInstance()->getHttpRequest(
        QUrl(address), {}, this,
        [this, request, start](const QByteArray& body) {
            if (request != m_request)
                return;
            // At least 1 ms, so an instant answer gives a finite speed.
            const qint64 elapsedMs = qMax<qint64>(1, QDateTime::currentMSecsSinceEpoch() - start);
            // Bytes to kbit, then per second: 25600 bytes in 200 ms are 200 kbit / 0.2 s = 1000.
            const double speed = (double(body.size()) * 8 / 1024) / (double(elapsedMs) / 1000);
            m_downloadSpeed = int(qMin(std::floor(speed + 0.5), double(INT_MAX)));
            const QImage frame = QImage::fromData(body);
            if (frame.isNull() && !body.isEmpty())
                qCInfo(lcTrace) << "camera: a frame that does not decode," << body.size() << "bytes";
            // Read before requestEnded puts the counter back to 1: after "59.jpg" it stands at 60.
            // The state is settled before the signals go out, so a slot may call stop or start
            // without its changes being overwritten.
            const bool wrapped = m_imageIdx > LAST_FILE;
            requestEnded(true);
            if (wrapped)
                Q_EMIT cycleEnded();
            Q_EMIT answered(frame, body.size());
        },
        [this, request](const HttpFailure&) {
            if (request != m_request)
                return;
            const bool wrapped = m_imageIdx > LAST_FILE;
            requestEnded(false);
            if (wrapped)
                Q_EMIT cycleEnded();
        });
}

void CameraPoller::requestEnded(bool ok)
{
    if (!ok)
        m_isOneShot = false;
    if (m_imageIdx > LAST_FILE)
        m_imageIdx = 1;
    m_requestCompleted = true;
}
