/*
 * Paints a choice row with one or two lines of text and a tick for the selected one. Whether
 * SubTextRole is empty decides both the row's height in sizeHint and the split into halves in
 * paint, so the two tests must agree.
 */
#include "client/account/ItemTickRenderer.h"

#include "client/skins/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

ItemTickRenderer::ItemTickRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

void ItemTickRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(16, 0, -16, 0);
    const QFont font = Theme::font(Theme::FONT_BODY);
    painter->setFont(font);
    painter->setPen(Theme::text());
    const QString label = index.data(Qt::DisplayRole).toString();
    const QFontMetrics fm(font);
    // Holds back 48 pixels for the tick: a 16 pixel gap, 24 for the tick itself and 8 to spare.
    const QString shown = fm.elidedText(label, Qt::ElideRight, r.width() - 48);
    const QString sub = index.data(SubTextRole).toString();
    const QRect first = sub.isEmpty() ? r : r.adjusted(0, 6, 0, -r.height() / 2);
    painter->drawText(first, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    int width = fm.horizontalAdvance(shown);
    if (!sub.isEmpty()) {
        const QFont small = Theme::font(Theme::FONT_SMALL);
        const QFontMetrics sm(small);
        const QString subShown = sm.elidedText(sub, Qt::ElideRight, r.width() - 48);
        painter->setFont(small);
        painter->setPen(Theme::textMuted());
        painter->drawText(r.adjusted(0, r.height() / 2, 0, -6),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, subShown);
        // The tick is centred on the full row, beside both lines, so it has to clear the wider
        // one. With widths of 90 and 140 it starts 156 pixels after the left inset.
        width = std::max(width, sm.horizontalAdvance(subShown));
    }
    if (option.state & QStyle::State_Selected) {
        // The tick follows the text.
        const int x = r.left() + width + 16;
        const int cy = r.center().y();
        QPainterPath tick;
        tick.moveTo(x, cy);
        tick.lineTo(x + 8, cy + 8);
        tick.lineTo(x + 24, cy - 10);
        painter->setPen(QPen(Theme::accent(), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(tick);
    }
    painter->setPen(QPen(Theme::border(), 1));
    painter->drawLine(option.rect.left(), option.rect.bottom(), option.rect.right(),
                      option.rect.bottom());
    painter->restore();
}

QSize ItemTickRenderer::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    // 56 fits one line and 80 fits two.
    return {option.rect.width(), index.data(SubTextRole).toString().isEmpty() ? 56 : 80};
}
