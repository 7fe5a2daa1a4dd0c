/*
 * Draws a share type as a rounded, bordered box with its icon in the middle, where selection
 * changes only the opacity of the fill and leaves border and layout alone.
 */
#include "client/share/ItemShareTypeRenderer.h"

#include "client/skins/Theme.h"

#include <QPainter>

namespace {
constexpr int kIcon = 64;
constexpr int kBox = 88;
} // namespace

qreal ItemShareTypeRenderer::boxOpacity(const QStyleOptionViewItem& option)
{
    return option.state.testFlag(QStyle::State_Selected) ? 0.6 : 0.0;
}

void ItemShareTypeRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect box(option.rect.center().x() - kBox / 2, option.rect.center().y() - kBox / 2,
                    kBox, kBox);
    QColor fill = Theme::accent();
    fill.setAlphaF(boxOpacity(option));
    painter->setBrush(fill);
    painter->setPen(QPen(Theme::border(), 2));
    // The pen is 2 wide and centred on the outline, so the inset of 1 keeps the border within the
    // 88 by 88 box.
    painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), 14, 14);
    const QImage icon = index.data(Qt::DecorationRole).value<QImage>();
    if (!icon.isNull())
        painter->drawImage(QRect(box.center().x() - kIcon / 2, box.center().y() - kIcon / 2,
                                 kIcon, kIcon),
                           icon.scaled(kIcon, kIcon, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter->restore();
}

QSize ItemShareTypeRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // 104 by 104, which fits in the fixed height of 112 that SharePreview gives its list.
    return {kBox + 16, kBox + 16};
}
