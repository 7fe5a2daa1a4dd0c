/*
 * Draws a play-list row as two lines in a fixed height, the title in bold above the smaller
 * description, each cut with an ellipsis at the row's width.
 */
#include "client/detail/ItemChannelPlaylistRenderer.h"

#include "client/detail/TextRowsModel.h"
#include "client/skins/Theme.h"

#include <QPainter>

QSize ItemChannelPlaylistRenderer::sizeHint(const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    // The height does not depend on the texts. paint takes 4 off the top and bottom, so 64 leaves
    // 56, or 28 for each line.
    return {option.rect.width(), 64};
}

void ItemChannelPlaylistRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const QRect r = option.rect.adjusted(8, 4, -8, -4);
    p->save();
    p->setPen(fontColor(index.data(TextRowsModel::MarkedRole).toBool()));
    p->setFont(Theme::font(Theme::FONT_SMALL, true));
    const QRect first(r.left(), r.top(), r.width(), r.height() / 2);
    // The painter's metrics are those of its current font, so each font is set before its text is
    // cut.
    p->drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, r.width()));
    p->setFont(Theme::font(Theme::FONT_SMALL - 4));
    p->drawText(first.translated(0, r.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(TextRowsModel::SecondRole).toString(),
                                            Qt::ElideRight, r.width()));
    p->restore();
}
