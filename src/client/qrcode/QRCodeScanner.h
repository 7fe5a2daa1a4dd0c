#pragma once

#include "foundation/event/EventDispatcher.h"

#include <QWidget>

// The camera QR scanner of the information host.
class QRCodeScanner : public QWidget, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString QR_READER_SUCCESS = QStringLiteral("QrReaderSuccess");
    static inline const QString QR_CODE_CLOSED = QStringLiteral("QrCodeClosed");

    explicit QRCodeScanner(QWidget* parent = nullptr) : QWidget(parent) {}
};
