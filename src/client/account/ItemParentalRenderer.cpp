/*
 * Paints a one-line label and, for the selected row, a tick drawn as a path right after it. The
 * tick's place comes from the measured width of the text as shown, so label and tick share one
 * width budget.
 */
#include "client/account/ItemParentalRenderer.h"

#include "client/skins/Theme.h"

#include <QPainter>
#include <QPainterPath>

ItemParentalRenderer::ItemParentalRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

void ItemParentalRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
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
    // The 48 pixels held back cover the 16 pixel gap and the 24 pixel tick, with 8 to spare, so
    // the tick stays inside the row even after a shortened label.
    const QString shown = fm.elidedText(label, Qt::ElideRight, r.width() - 48);
    painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    if (option.state & QStyle::State_Selected) {
        // The tick follows the label.
        const int x = r.left() + fm.horizontalAdvance(shown) + 16;
        const int cy = r.center().y();
        QPainterPath tick;
        tick.moveTo(x, cy);
        tick.lineTo(x + 8, cy + 8);
        tick.lineTo(x + 24, cy - 10);
        painter->setPen(QPen(Theme::accent(), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(tick);
    }
    // The rule uses option.rect, not the inset r, and so runs the row's full width.
    painter->setPen(QPen(Theme::border(), 1));
    painter->drawLine(option.rect.left(), option.rect.bottom(), option.rect.right(),
                      option.rect.bottom());
    painter->restore();
}

QSize ItemParentalRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), 56};
}
