/*
 * Shows pictures from a frame source and, on a tap, hands the current one to a decoder that
 * answers later by signal. Showing the widget prepares and starts the source, and hiding it stops
 * the source. The key filter on the application is installed on show and removed on hide and on
 * destruction. Outcomes leave as dispatched events, and a request number ties an answer to the
 * capture that asked for it.
 */
#include "client/qrcode/QRCodeScanner.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/qrcode/CameraFrameSource.h"
#include "client/qrcode/QrDecoder.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/event/QRCodeEvent.h"
#include "foundation/platform/HardwareKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QRCodeScanner::QRCodeScanner(QWidget* parent) : QWidget(parent), m_decoder(new QrDecoder(this))
{
    setObjectName(u"myQrCodeView"_s);
    auto* column = new QVBoxLayout(this);
    cameraHolder = new QLabel(this);
    cameraHolder->setObjectName(u"cameraHolder"_s);
    cameraHolder->setAlignment(Qt::AlignCenter);
    cameraHolder->setMinimumSize(320, 240);
    cameraHolder->setStyleSheet(u"background: #101010; border: 2px solid #444; border-radius: 6px"_s);
    column->addWidget(cameraHolder, 1);
    resulttextarea = new QLabel(this);
    resulttextarea->setObjectName(u"resulttextarea"_s);
    resulttextarea->setTextFormat(Qt::PlainText);
    resulttextarea->setAlignment(Qt::AlignCenter);
    resulttextarea->setStyleSheet(u"color: white; font-size: 22px"_s);
    column->addWidget(resulttextarea);
    captureImage = new QToolButton(this);
    captureImage->setObjectName(u"qrcode_capture"_s);
    captureImage->setText(u"\u25C9"_s);
    captureImage->setToolTip(u"Scan"_s);
    captureImage->setCursor(Qt::PointingHandCursor);
    captureImage->setStyleSheet(u"QToolButton { color: white; font-size: 56px; border: none; background: transparent }"_s);
    column->addWidget(captureImage, 0, Qt::AlignHCenter);
    connect(captureImage, &QToolButton::clicked, this, &QRCodeScanner::capture);
    connect(m_decoder, &QrDecoder::decoded, this, &QRCodeScanner::onDecoded);
}

QRCodeScanner::~QRCodeScanner()
{
    qApp->removeEventFilter(this);
}

void QRCodeScanner::setFrameSource(QrFrameSource* source)
{
    m_source = source;
    // A source that already has a parent keeps it and lives as long as that owner decides.
    // m_source is a QPointer, so it turns null if the source is deleted elsewhere.
    if (source && !source->parent())
        source->setParent(this);
    connect(source, &QrFrameSource::frameChanged, this, &QRCodeScanner::showFrame);
}

void QRCodeScanner::setUp()
{
    if (m_setUp) {
        // Shown again: the camera comes back on.
        if (m_source && m_source->hasCamera() && m_source->deliversPictures()) {
            m_source->start();
            showFrame();
        }
        return;
    }
    // Set before the checks below, so the missing-camera text and the failure event come at the
    // first showing only. Later showings just restart a source that can deliver.
    m_setUp = true;
    if (!m_source)
        setFrameSource(new CameraFrameSource(this));
    if (!m_source->hasCamera()) {
        resulttextarea->setText(u"You don't seem to have a camera"_s);
        return;
    }
    if (!m_source->deliversPictures()) {
        reportFailure();
        return;
    }
    m_source->start();
    // A source that already holds a still picture may send no further frameChanged, so its picture
    // is drawn at once.
    showFrame();
}

void QRCodeScanner::showFrame()
{
    if (!isVisible())
        return;
    const QImage frame = m_source ? m_source->currentFrame() : QImage();
    if (frame.isNull())
        return;
    // The picture keeps its width to height, at the holder's height.
    cameraHolder->setPixmap(QPixmap::fromImage(
        frame.scaled(cameraHolder->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void QRCodeScanner::capture()
{
    resulttextarea->setText(u"Please wait..."_s);
    decodeBitmapData(m_source ? m_source->currentFrame() : QImage());
}

void QRCodeScanner::decodeBitmapData(const QImage& image)
{
    // The answer is queued from the worker's thread, so it cannot reach onDecoded before the
    // number is stored here. A null image is sent too and comes back as not found.
    m_request = m_decoder->decode(image);
}

void QRCodeScanner::onDecoded(quint64 request, bool found, const QString& text)
{
    // Only the latest capture counts.
    if (request != m_request)
        return;
    if (!found) {
        resulttextarea->setText(u"<<No decoder could read the barcode>>"_s);
        return;
    }
    resulttextarea->setText(text);
    // Listeners of this event run while the label still shows the text; those of the QRCodeEvent
    // run after it is cleared.
    dispatchEvent(HttpUtilEvent(QR_READER_SUCCESS, text));
    resulttextarea->clear();
    QRCodeEvent succeed(QRCodeEvent::SUCCEED);
    succeed.message = u"Succeed"_s;
    succeed.scanResult = text;
    dispatchEvent(succeed);
}

void QRCodeScanner::reportFailure()
{
    QRCodeEvent failure(QRCodeEvent::FAILURE);
    failure.message = u"Failure"_s;
    dispatchEvent(failure);
}

void QRCodeScanner::back()
{
    // The failure event goes out even if codes were read earlier in this showing.
    reportFailure();
    dispatchEvent(Event(QR_CODE_CLOSED));
}

void QRCodeScanner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setUp();
    // The filter sits on the application, so BACK is noticed whichever widget has the focus. Qt
    // keeps one entry per filter object, so installing it again does not double the calls.
    qApp->installEventFilter(this);
}

void QRCodeScanner::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    // A hidden scanner keeps no camera on.
    if (m_source)
        m_source->stop();
    QWidget::hideEvent(event);
}

bool QRCodeScanner::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isVisible() &&
        HardwareKeys::fromKeyEvent(*static_cast<QKeyEvent*>(event)) == HardwareKeys::Key::Back) {
        // A browser opened over the scanner takes BACK first.
        MainView* root = MainView::existing();
        // Returning true consumes the key press. With a web view open the event passes on to its
        // usual receiver.
        if (!(root && root->controller() && root->controller()->webView)) {
            back();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QRCodeScanner::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}
