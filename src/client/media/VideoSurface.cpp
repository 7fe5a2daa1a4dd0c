#include "client/media/VideoSurface.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {
// Parts of the picture this close together are converted as one band of rows.
constexpr int BandGap = 16;

int evenDown(int y)
{
    return y & ~1;
}

int evenUp(int y)
{
    return (y + 1) & ~1;
}
} // namespace

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void VideoSurface::setSmoothing(bool on)
{
    if (on == m_smoothing)
        return;
    m_smoothing = on;
    update();
}

void VideoSurface::presentFrame(const VideoPicture& frame)
{
    m_frame = frame;
    m_wholeOf = VideoPicture();
    update();
}

void VideoSurface::clearFrame()
{
    m_frame = VideoPicture();
    m_wholeOf = VideoPicture();
    update();
}

const QImage& VideoSurface::wholeImage()
{
    if (!m_frame.hasPlanes())
        return m_frame.image();
    if (!m_wholeOf.sameAs(m_frame)) {
        // The buffer of the previous picture is written again when nothing else holds it.
        if (m_whole.size() != m_frame.size() || !m_whole.isDetached())
            m_whole = PictureConverter::makeImage(m_frame.width(), m_frame.height());
        if (m_whole.isNull() ||
            !PictureConverter::forThread().convert(m_frame, 0, m_frame.height(), m_whole.bits(),
                                                   m_whole.bytesPerLine()))
            m_whole = QImage();
        m_wholeOf = m_frame;
    }
    return m_whole;
}

void VideoSurface::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (m_frame.isNull()) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    if (m_frame.size() == size()) {
        if (paintRows(p, event->region()))
            return;
        p.drawImage(0, 0, wholeImage());
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
    p.drawImage(rect(), wholeImage());
}

// The picture at its own size, converted for the region only: whole rows straight into the
// window's picture where the painter writes into a 32-bit image unchanged, the rest through
// a band of converted rows drawn like any image. False when the picture is not converted by
// rows here (or a conversion fails): it is then drawn whole.
bool VideoSurface::paintRows(QPainter& p, const QRegion& region)
{
    // Scaled for the screen, pieces would not meet as the whole picture does.
    if (!PictureConverter::convertsBands(m_frame) ||
        p.deviceTransform().type() > QTransform::TxTranslate)
        return false;
    PictureConverter& converter = PictureConverter::forThread();
    const int w = width();
    const int h = height();

    QImage* target = nullptr;
    QPoint offset;
    QRegion allowed;
    if (QPaintEngine* engine = p.paintEngine();
        engine && engine->type() == QPaintEngine::Raster && engine->paintDevice() &&
        engine->paintDevice()->devType() == QInternal::Image && !p.hasClipping() &&
        p.opacity() == 1.0 && p.compositionMode() == QPainter::CompositionMode_SourceOver) {
        auto* image = static_cast<QImage*>(engine->paintDevice());
        const QTransform t = p.deviceTransform();
        offset = QPoint(qRound(t.dx()), qRound(t.dy()));
        // Drawing an RGB32 picture copies its pixels as they are into any of these.
        const QImage::Format f = image->format();
        const bool copies = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                            f == QImage::Format_ARGB32_Premultiplied;
        if (copies && PictureConverter::writesWholeRows(m_frame) &&
            image->devicePixelRatio() == 1.0 && QPointF(offset) == QPointF(t.dx(), t.dy())) {
            target = image;
            allowed = engine->systemClip();
            if (allowed.isEmpty())
                allowed = QRegion(image->rect());
            else
                allowed &= image->rect();
        }
    }

    std::vector<QRect> rest;
    for (const QRect& part : region) {
        const QRect r = part & rect();
        if (r.isEmpty())
            continue;
        const int top = r.top();
        const int end = r.top() + r.height();
        if (target && r.left() == 0 && r.width() == w) {
            const int from = evenUp(top), to = std::min(evenDown(end), h);
            const QRect there(offset.x(), offset.y() + from, w, to - from);
            if (to > from && QRegion(there).subtracted(allowed).isEmpty()) {
                uchar* dst = const_cast<uchar*>(target->constScanLine(there.top())) +
                             qsizetype(there.left()) * 4;
                if (!converter.convert(m_frame, from, to - from, dst, target->bytesPerLine()))
                    return false;
                m_directRows += to - from;
                if (from > top)
                    rest.push_back(QRect(0, top, w, from - top));
                if (end > to)
                    rest.push_back(QRect(0, to, w, end - to));
                continue;
            }
        }
        rest.push_back(r);
    }
    if (rest.empty())
        return true;

    std::sort(rest.begin(), rest.end(),
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    for (size_t i = 0; i < rest.size();) {
        int from = rest[i].top();
        int to = rest[i].top() + rest[i].height();
        size_t j = i + 1;
        while (j < rest.size() && rest[j].top() <= to + BandGap) {
            to = std::max(to, rest[j].top() + rest[j].height());
            ++j;
        }
        from = evenDown(from);
        to = std::min(evenUp(to), h);
        if (m_band.width() != w || m_band.height() < to - from || !m_band.isDetached())
            m_band = PictureConverter::makeImage(w, to - from);
        if (m_band.isNull() ||
            !converter.convert(m_frame, from, to - from, m_band.bits(), m_band.bytesPerLine()))
            return false;
        for (; i < j; ++i)
            p.drawImage(rest[i].topLeft(), m_band, rest[i].translated(0, -from));
    }
    return true;
}
