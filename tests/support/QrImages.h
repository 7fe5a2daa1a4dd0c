#pragma once

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QImage>
#include <QPainter>
#include <QString>

// QR codes made with the encoder at run time, placed on a camera-sized picture.
namespace QrImages {

// The code of text, size pixels square, with a quiet zone.
inline QImage code(const QString& text, int size = 300)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(2);
    const ZXing::BitMatrix bits = writer.encode(text.toStdString(), size, size);
    QImage image(bits.width(), bits.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, bits.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// The code in the middle of a grey frame of the given size.
inline QImage frame(const QString& text, int width = 1280, int height = 720)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    const QImage c = code(text, height / 2);
    QPainter p(&image);
    p.drawImage((width - c.width()) / 2, (height - c.height()) / 2, c);
    return image;
}

} // namespace QrImages
