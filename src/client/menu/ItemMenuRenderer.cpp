/*
 * Draws a menu row as one line of text, shortened with an ellipsis when too long, over a thin
 * rule, and sizes the row from the font. paint and sizeHint choose the font by the same test, the
 * model's before the view's, and must keep doing so or the text would not fit its row.
 */
#include "client/menu/ItemMenuRenderer.h"

#include "client/skins/Theme.h"

#include <QPainter>

ItemMenuRenderer::ItemMenuRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

QColor ItemMenuRenderer::labelColor(QStyle::State state)
{
    // Only selection counts; hover and other states do not alter the colour.
    return (state & QStyle::State_Selected) ? QColor(0xFF, 0x00, 0x00) : Theme::text();
}

void ItemMenuRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    painter->save();
    const QRect r = option.rect;
    const QFont font =
        index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : option.font;
    painter->setFont(font);
    painter->setPen(labelColor(option.state));
    // The bottom pixel is left to the rule drawn at r.bottom(); a row 200 wide leaves 184 for
    // text.
    const QRect label = r.adjusted(8, 0, -8, -1);
    painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(),
                                                    Qt::ElideRight, label.width()));
    painter->setPen(QPen(Theme::border(), 1));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

QSize ItemMenuRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A row that gives its own size (a separator) keeps it.
    const QVariant own = index.data(Qt::SizeHintRole);
    if (own.isValid())
        return own.toSize();
    const QFont font =
        index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : option.font;
    return {option.rect.width(), QFontMetrics(font).height() + 2 * PADDING};
}
