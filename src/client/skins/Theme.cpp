/*
 * Provides the palette, fonts, style sheet pieces and two small drawings that the skins share.
 * Everything is a free function without stored state, so a colour changed here reaches callers the
 * next time they ask, while style sheets already built from css() keep the old one.
 */
#include "client/skins/Theme.h"

#include <QPainter>
#include <QPen>

namespace Theme {

QColor background()
{
    return QColor(0x0d, 0x11, 0x17);
}
QColor surface()
{
    return QColor(0x17, 0x1d, 0x27);
}
QColor surfaceRaised()
{
    return QColor(0x22, 0x2a, 0x37);
}
QColor border()
{
    return QColor(0x34, 0x3f, 0x50);
}
QColor text()
{
    return QColor(0xf2, 0xf4, 0xf8);
}
QColor textMuted()
{
    return QColor(0x9a, 0xa4, 0xb2);
}
QColor accent()
{
    return QColor(0x2f, 0x80, 0xed);
}
QColor danger()
{
    return QColor(0xe5, 0x5b, 0x4d);
}

QFont font(int pixelSize, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    // Sized in pixels, not points, so the text does not change with the screen's reported DPI.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QString css(const QColor& c)
{
    // An opaque colour takes the short form, as in "#2f80ed"; black at alpha 110 gives
    // "rgba(0,0,0,110)", with alpha on the 0 to 255 scale.
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

QString thinScrollBarCss()
{
    // The rules name the vertical bar alone, so a horizontal one keeps its usual look.
    return QStringLiteral(
        "QScrollBar:vertical { width: 8px; background: transparent; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,64); border-radius: 4px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }");
}

void drawFocusFrame(QPainter& p, const QRect& rect)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // A dark rim under the bright line keeps it visible over light pictures too.
    p.setPen(QPen(QColor(0, 0, 0, 160), 5));
    // Half of the 5-wide pen is 2.5, so the rim ends exactly at rect's edge. The 3-wide line on
    // the same path leaves 1 pixel of rim showing on both sides.
    p.drawRoundedRect(QRectF(rect).adjusted(2.5, 2.5, -2.5, -2.5), 8, 8);
    p.setPen(QPen(QColor(0xff, 0xc4, 0x3d), 3));
    p.drawRoundedRect(QRectF(rect).adjusted(2.5, 2.5, -2.5, -2.5), 8, 8);
}

void drawOpenMark(QPainter& p, QPoint c, bool open)
{
    // Round caps close the corner where the two separate lines meet. The painter keeps this pen
    // afterwards.
    p.setPen(QPen(text(), 3, Qt::SolidLine, Qt::RoundCap));
    if (open) {
        p.drawLine(c + QPoint(-8, -4), c + QPoint(0, 4));
        p.drawLine(c + QPoint(0, 4), c + QPoint(8, -4));
    } else {
        p.drawLine(c + QPoint(-4, -8), c + QPoint(4, 0));
        p.drawLine(c + QPoint(4, 0), c + QPoint(-4, 8));
    }
}

} // namespace Theme
