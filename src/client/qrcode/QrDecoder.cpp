/*
 * Runs ZXing on a worker object in a thread of its own. decode puts a picture in the single
 * waiting slot, and next passes it on when the worker is free; the done signal then clears the
 * busy flag, emits the result and calls next again. The flag, slot and counters belong to the
 * owner's thread, so decode must be called there.
 */
#include "client/qrcode/QrDecoder.h"

// Result::text() as UTF-8.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

class QrDecoder::Worker : public QObject
{
    Q_OBJECT
public:
    Q_SIGNAL void done(quint64 request, bool found, const QString& text);
    void run(quint64 request, const QImage& image)
    {
        const std::optional<QString> text = QrDecoder::read(image);
        Q_EMIT done(request, text.has_value(), text.value_or(QString()));
    }
};

QrDecoder::QrDecoder(QObject* parent) : QObject(parent), m_worker(new Worker)
{
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &Worker::done, this, [this](quint64 request, bool found, const QString& text) {
        m_busy = false;
        Q_EMIT decoded(request, found, text);
        next();
    });
    m_thread.setObjectName(QStringLiteral("qr-decoder"));
    m_thread.start();
}

QrDecoder::~QrDecoder()
{
    // A read in progress is finished first; wait keeps m_thread from being destroyed while it
    // still runs.
    m_thread.quit();
    m_thread.wait();
}

std::optional<QString> QrDecoder::read(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setBinarizer(ZXing::Binarizer::LocalAverage);
    // The view only points into gray, which must outlive it. Rows are padded to 4 bytes, so a
    // 321-pixel row takes 324, hence the explicit stride.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}

quint64 QrDecoder::decode(const QImage& image)
{
    const quint64 request = ++m_last;
    if (m_waiting)
        ++m_dropped;
    m_waiting = std::make_pair(request, image);
    if (!m_busy)
        next();
    return request;
}

void QrDecoder::next()
{
    if (!m_waiting)
        return;
    auto [request, image] = *m_waiting;
    m_waiting.reset();
    m_busy = true;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, request = request, image = image] { w->run(request, image); },
                              Qt::QueuedConnection);
}

#include "QrDecoder.moc"
