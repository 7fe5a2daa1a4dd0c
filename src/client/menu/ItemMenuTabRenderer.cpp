/*
 * Paints a tab as a rounded panel holding a square picture over a one-line caption, restoring the
 * painter's state afterwards.
 */
#include "client/menu/ItemMenuTabRenderer.h"

#include "client/menu/MenuTabModel.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"

#include <QPainter>

void ItemMenuTabRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const QRect r = option.rect.adjusted(4, 4, -4, -4);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QColor panel = Theme::accent();
    // At alpha 0 an unselected tab keeps just its border.
    panel.setAlphaF(option.state & QStyle::State_Selected ? SELECTED_ALPHA : 0.0);
    p->setBrush(panel);
    p->setPen(QPen(Theme::border(), 1));
    p->drawRoundedRect(r, 8, 8);
    // In a 112 x 104 cell, r is 104 x 96, so side is min(80, 62) = 62 and the caption gets the 26
    // pixels left below.
    const int side = qMin(r.width() - 24, r.height() - 34);
    const QRect picture(r.center().x() - side / 2, r.top() + 6, side, side);
    ThumbnailStore::paint(p, picture, index.data(MenuTabModel::PictureRole).value<QImage>());
    p->setPen(Theme::text());
    p->setFont(Theme::font(Theme::FONT_SMALL - 4));
    const QRect caption(r.left() + 2, picture.bottom() + 2, r.width() - 4, r.bottom() - picture.bottom() - 2);
    p->drawText(caption, Qt::AlignCenter,
                p->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, caption.width()));
    p->restore();
}
