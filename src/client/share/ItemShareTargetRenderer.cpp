/*
 * Draws a share target as an icon above a one-line name and turns a mouse release on the icon into
 * a share. Painting and hit testing both use iconRect, so the active area follows the drawn one.
 * The release finds the ShareView among the list's ancestors and hands it the row's record.
 */
#include "client/share/ItemShareTargetRenderer.h"

#include "client/skins/Theme.h"
#include "client/share/ShareView.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kIcon = 72;
constexpr int kName = 34;
} // namespace

ShareView* ItemShareTargetRenderer::parentView(const QWidget* list)
{
    QWidget* up = list ? list->parentWidget() : nullptr;
    for (int level = 0; up && level < 3; ++level, up = up->parentWidget())
        if (auto* view = qobject_cast<ShareView*>(up))
            return view;
    return nullptr;
}

QRect ItemShareTargetRenderer::iconRect(const QRect& tile)
{
    // In a tile at 0,0 that is 144 wide, center().x() is 71, so the icon covers 35 to 106 across
    // and 8 to 79 down.
    return QRect(tile.center().x() - kIcon / 2, tile.top() + 8, kIcon, kIcon);
}

void ItemShareTargetRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage icon = index.data(Qt::DecorationRole).value<QImage>();
    if (!icon.isNull())
        painter->drawImage(iconRect(option.rect),
                           icon.scaled(kIcon, kIcon, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter->setFont(Theme::font(Theme::FONT_SMALL));
    painter->setPen(Theme::text());
    const QRect name(option.rect.left() + 4, iconRect(option.rect).bottom() + 6,
                     option.rect.width() - 8, kName);
    const QString text = painter->fontMetrics().elidedText(
        index.data(Qt::DisplayRole).toString(), Qt::ElideRight, name.width());
    painter->drawText(name, Qt::AlignHCenter | Qt::AlignTop, text);
    painter->restore();
}

QSize ItemShareTargetRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // 144 by 128. In that height the icon ends at 79 and the name runs from 85 to 118, so larger
    // constants here need a taller tile.
    return {kIcon + 72, kIcon + kName + 22};
}

bool ItemShareTargetRenderer::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const SharePtr share = index.data(ShareRole).value<SharePtr>();
        if (share && iconRect(option.rect).contains(mouse->position().toPoint())) {
            if (ShareView* view = parentView(option.widget))
                view->doShare(share);
            // The release counts as handled even when no ShareView is found. A release on the
            // name, or on a row without a record, goes to the base class.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
