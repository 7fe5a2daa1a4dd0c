/*
 * Draws a radio option as a mark and a label on a dark backdrop. The host's condition is folded
 * into one state string, which paint() takes apart again by its beginning and ending. The host is
 * made checkable and its font size read before it is attached, as attaching already takes the
 * first state.
 */
#include "client/skins/InivitationRadioButtonSkin.h"

#include "client/skins/Theme.h"

#include <QAbstractButton>
#include <QPainter>

InivitationRadioButtonSkin::InivitationRadioButtonSkin(QAbstractButton* host)
{
    if (!host)
        return;
    host->setCheckable(true);
    bool ok = false;
    // Read once, so later changes to the property have no effect. A missing, non-numeric or
    // non-positive size falls back to the body size.
    const int size = host->property("fontSize").toInt(&ok);
    m_fontSize = ok && size > 0 ? size : Theme::FONT_BODY;
    setHostComponent(host);
}

void InivitationRadioButtonSkin::takeHostState()
{
    if (!m_host)
        return;
    QString base;
    if (!m_host->isEnabled())
        base = QStringLiteral("disabled");
    else if (m_host->isDown())
        base = QStringLiteral("down");
    else if (m_host->underMouse())
        base = QStringLiteral("over");
    else
        base = QStringLiteral("up");
    // A checked, disabled host gives "disabledAndSelected". The base name must stay in front and
    // the suffix at the end, because paint() tests them there.
    m_state = m_host->isChecked() ? base + QStringLiteral("AndSelected") : base;
    m_host->update();
}

void InivitationRadioButtonSkin::paint()
{
    if (!m_host)
        return;
    const bool selected = m_state.endsWith(QLatin1String("AndSelected"));
    const bool disabled = m_state.startsWith(QLatin1String("disabled"));
    const bool down = m_state.startsWith(QLatin1String("down"));
    const bool over = m_state.startsWith(QLatin1String("over"));
    QPainter p(m_host);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so it dims the backdrop, mark and label alike.
    if (disabled)
        p.setOpacity(0.5);
    const QRectF all = m_host->rect();
    p.fillRect(all, QColor(0, 0, 0, 77));
    // At a height of 40 the mark is limited to 28 and sits at (8, 6), with the label starting at
    // 44. At 24 it shrinks to 16, with the label starting at 32. Either way the label ends 2 short
    // of the right edge.
    const qreal d = qMin<qreal>(all.height() - 8, 28);
    const QRectF mark(8, (all.height() - d) / 2, d, d);
    const QRectF label(mark.right() + 8, 2, all.width() - mark.right() - 10, all.height() - 4);
    if (selected) {
        QColor back = Theme::accent();
        back.setAlphaF(0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawRoundedRect(label, 6, 6);
    }
    // The standard mark: a ring shaded by over and down, with a dot when chosen.
    QColor ring = Theme::surfaceRaised();
    if (down)
        ring = ring.darker(130);
    else if (over)
        ring = ring.lighter(140);
    p.setPen(QPen(Theme::border(), 2));
    p.setBrush(ring);
    p.drawEllipse(mark);
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::text());
        // These are radii, so the dot is half as wide as the mark: 14 in a mark of 28.
        p.drawEllipse(mark.center(), d / 4, d / 4);
    }
    p.setPen(Theme::text());
    p.setFont(Theme::font(m_fontSize, selected));
    p.drawText(label.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               m_host->text());
}
