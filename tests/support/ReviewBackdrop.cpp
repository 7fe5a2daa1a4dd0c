/*
 * Paints a fixed backdrop from the current theme: a vertical gradient, a title and four tiles
 * whose width follows the widget.
 */
#include "ReviewBackdrop.h"

#include "client/skins/Theme.h"

#include <QPainter>

void ReviewBackdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Theme::background().lighter(130));
    g.setColorAt(1, Theme::background());
    p.fillRect(rect(), g);
    p.setPen(Theme::text());
    p.setFont(Theme::font(Theme::FONT_TITLE, true));
    p.drawText(QRect(48, 24, 600, 60), Qt::AlignVCenter, QStringLiteral("PelmaTV"));
    const QColor tiles[] = {QColor(0x3b, 0x5b, 0x8c), QColor(0x6a, 0x3b, 0x8c),
                            QColor(0x8c, 0x5b, 0x3b), QColor(0x3b, 0x8c, 0x6a)};
    // Margins of 48 on both sides and three gaps of 24 come off first: 1280 wide gives (1280 - 96
    // - 72) / 4 = 278, and 156 high.
    const int w = (width() - 96 - 3 * 24) / 4;
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(tiles[i]);
        p.drawRoundedRect(QRect(48 + i * (w + 24), 120, w, w * 9 / 16), 14, 14);
    }
}
