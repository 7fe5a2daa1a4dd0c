#pragma once

#include "client/qrcode/QrFrameSource.h"
#include "foundation/event/EventDispatcher.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;
class QrDecoder;

// The camera QR scanner of the information host: the camera picture, a capture control
// whose tap reads a code from the current picture, and a message line. It reports
// "QrReaderSuccess" (HttpUtilEvent, the code's text) then "succeed" (QRCodeEvent) for each
// code read, and "failure" then "QrCodeClosed" when BACK leaves it.
class QRCodeScanner : public QWidget, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString QR_READER_SUCCESS = QStringLiteral("QrReaderSuccess");
    static inline const QString QR_CODE_CLOSED = QStringLiteral("QrCodeClosed");
    static constexpr int CAMERA_HEIGHT = 240;

    explicit QRCodeScanner(QWidget* parent = nullptr);
    ~QRCodeScanner() override;

    // The pictures' source; the device camera unless one is given before the first showing.
    void setFrameSource(QrFrameSource* source);
    QrFrameSource* frameSource() const { return m_source; }

    // The capture tap: "Please wait..." and the current picture to the decoder.
    void capture();
    // Reads a code from a picture and reports the outcome.
    void decodeBitmapData(const QImage& image);
    // BACK while shown: "failure", then "QrCodeClosed".
    void back();

    QLabel* cameraHolder;
    QLabel* resulttextarea;
    QToolButton* captureImage;
    QrDecoder* decoder() const { return m_decoder; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUp();
    void showFrame();
    void onDecoded(quint64 request, bool found, const QString& text);
    void reportFailure();

    QPointer<QrFrameSource> m_source;
    QrDecoder* m_decoder;
    quint64 m_request = 0;
    bool m_setUp = false;
};
