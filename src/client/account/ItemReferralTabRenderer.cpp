/*
 * Draws each tab as a rounded box of fixed size, filled with the accent colour at a strength that
 * depends on the row's state.
 */
#include "client/account/ItemReferralTabRenderer.h"

#include "client/skins/Theme.h"

#include <QPainter>

ItemReferralTabRenderer::ItemReferralTabRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

QColor ItemReferralTabRenderer::fill(QStyle::State state)
{
    QColor c = Theme::accent();
    // Selection is tested first, so a tab both selected and hovered gets 0.6. One that is neither
    // gets 0.3.
    if (state & QStyle::State_Selected)
        c.setAlphaF(SELECTED_ALPHA);
    else if (!(state & QStyle::State_MouseOver))
        c.setAlphaF(NORMAL_ALPHA);
    return c;
}

void ItemReferralTabRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The 3 pixel inset keeps the whole 1.5 pixel border inside the row and separates neighbouring
    // boxes.
    const QRectF box = QRectF(option.rect).adjusted(3, 3, -3, -3);
    painter->setPen(QPen(Theme::text(), 1.5));
    painter->setBrush(fill(option.state));
    painter->drawRoundedRect(box, 8, 8);
    painter->setFont(Theme::font(Theme::FONT_BODY, bool(option.state & QStyle::State_Selected)));
    painter->setPen(Theme::text());
    painter->drawText(box, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize ItemReferralTabRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {WIDTH, HEIGHT};
}
