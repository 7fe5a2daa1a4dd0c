/*
 * Draws one answer of the poll as elided text with a tick after it, taking fonts and colours from
 * Theme. state() reduces the style flags to one word, and paint() asks it whether the tick is due.
 */
#include "client/info/ItemSurveyAnswerRenderer.h"

#include "client/skins/Theme.h"

#include <QPainter>
#include <QPainterPath>

QString ItemSurveyAnswerRenderer::state(const QStyleOptionViewItem& option)
{
    // Selection is tested first, so a row that is both selected and under the pointer reports
    // "selected" and keeps its tick.
    if (option.state & QStyle::State_Selected)
        return QStringLiteral("selected");
    if (option.state & QStyle::State_MouseOver)
        return QStringLiteral("hovered");
    return QStringLiteral("normal");
}

void ItemSurveyAnswerRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(12, 0, -12, 0);
    const QFont font = Theme::font(Theme::FONT_BODY);
    painter->setFont(font);
    painter->setPen(Theme::text());
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics = painter->fontMetrics();
    // The 40 pixels held back make room for the tick, which starts 14 after the text and ends at
    // 34. A 200 wide row has 176 inside the margins, so its text is elided at 136.
    const int textWidth = qMin(metrics.horizontalAdvance(text) + 4, r.width() - 40);
    painter->drawText(QRect(r.left(), r.top(), textWidth, r.height()),
                      Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                      metrics.elidedText(text, Qt::ElideRight, textWidth));
    if (state(option) == QLatin1String("selected")) {
        // The mark: a tick right after the text.
        const int x = r.left() + textWidth + 14;
        const int y = r.center().y();
        QPainterPath tick;
        tick.moveTo(x, y);
        tick.lineTo(x + 7, y + 7);
        tick.lineTo(x + 20, y - 9);
        painter->setPen(QPen(Theme::accent(), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(tick);
    }
    painter->setPen(QPen(Theme::border(), 1));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize ItemSurveyAnswerRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {200, 56};
}
