/*
 * Sizes and draws a date cell, borrowing the frame of the type tabs so that both bars show
 * selection in the same way.
 */
#include "client/guide/ItemTVodDateRenderer.h"

#include "client/guide/ItemScheduleTypeRenderer.h"
#include "client/skins/Theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
QFont dateFont(bool selected)
{
    return Theme::font(Theme::FONT_SMALL - 2, selected);
}
} // namespace

QSize ItemTVodDateRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Measured in the selected font whatever the state, so a cell keeps its width when selected.
    const int text = QFontMetrics(dateFont(true)).horizontalAdvance(index.data().toString());
    // A text 80 wide gives 112, and one 50 wide gets the minimum of 96.
    return {qMax(MIN_WIDTH, text + 32), CELL_HEIGHT};
}

void ItemTVodDateRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QRect box = option.rect.adjusted(3, 3, -3, -3);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    ItemScheduleTypeRenderer::paintFrame(p, box, selected);
    p->setFont(dateFont(selected));
    p->setPen(Theme::text());
    p->drawText(box, Qt::AlignCenter, index.data().toString());
    p->restore();
}
