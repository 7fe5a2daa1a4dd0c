/*
 * Draws prize rows whose height depends on the selection: sizeHint makes room for the wrapped
 * description of a selected row, and paint fills that room. Both take the text column from
 * textArea, so the description is measured at the width it is drawn in. Pictures are asked for by
 * address while painting, and the store's loaded signal repaints the list.
 */
#include "client/account/ItemGrandPrizeRenderer.h"

#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"

#include <QListView>
#include <QPainter>

namespace {
constexpr int kPad = 10;
constexpr int kTitleHeight = 34;

QFont titleFont()
{
    return Theme::font(Theme::FONT_BODY, true);
}
QFont descriptionFont()
{
    return Theme::font(Theme::FONT_SMALL);
}
} // namespace

// The list owns this delegate and the delegate owns the store. m_list is a guarded pointer that
// turns null when the list is destroyed, hence the checks before its use.
ItemGrandPrizeRenderer::ItemGrandPrizeRenderer(QListView* list)
    : QStyledItemDelegate(list), m_list(list), m_pictures(new ThumbnailStore(this))
{
    connect(m_pictures, &ThumbnailStore::loaded, this, [this] {
        if (m_list)
            m_list->viewport()->update();
    });
}

QString ItemGrandPrizeRenderer::pictureAddress(const QString& thumbnail, int width)
{
    // An empty address stays empty, which paint takes as "no picture". With width 200, an address
    // ending in "?id=5" gets "&w=200" added, while one ending in "?id=5&w=80" is returned
    // unchanged.
    if (thumbnail.isEmpty() || thumbnail.contains(QLatin1String("w=")))
        return thumbnail;
    return thumbnail + QStringLiteral("&w=") + QString::number(width);
}

QRect ItemGrandPrizeRenderer::textArea(const QRect& row) const
{
    // The text starts 220 pixels into the row, after the picture and its padding. A row 600 wide
    // at x 0 leaves 369 pixels for it; the minimum of 40 keeps the width positive in a very narrow
    // list.
    const int left = row.left() + kPad + thumbnailWidth + kPad;
    return QRect(left, row.top() + kPad, qMax(40, row.right() - kPad - left),
                 row.height() - 2 * kPad);
}

void ItemGrandPrizeRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    painter->save();
    const QRect r = option.rect;
    const QVariant thumbnail = index.data(ThumbnailRole);
    const QRect picture(r.left() + kPad, r.top() + kPad, thumbnailWidth, THUMBNAIL_HEIGHT);
    // A prize without a picture address shows the placeholder.
    const QString address = pictureAddress(thumbnail.toString(), thumbnailWidth);
    ThumbnailStore::paint(painter, picture,
                          address.isEmpty() ? QImage() : m_pictures->image(address));

    const QRect text = textArea(r);
    painter->setFont(titleFont());
    painter->setPen(Theme::text());
    painter->drawText(
        QRect(text.left(), text.top(), text.width(), kTitleHeight),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(titleFont())
            .elidedText(index.data(TitleRole).toString(), Qt::ElideRight, text.width()));
    // Must follow the same condition as sizeHint, since an unselected row has no height reserved
    // for the description.
    if (option.state & QStyle::State_Selected) {
        painter->setFont(descriptionFont());
        painter->setPen(Theme::textMuted());
        painter->drawText(QRect(text.left(), text.top() + kTitleHeight, text.width(),
                                text.height() - kTitleHeight),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          index.data(DescriptionRole).toString());
    }
    painter->setPen(QPen(Theme::border(), 1));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

QSize ItemGrandPrizeRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int width = m_list ? m_list->viewport()->width() : 600;
    int height = THUMBNAIL_HEIGHT + 2 * kPad;
    // Asks the selection model rather than the option's state. The changed height takes effect
    // when the view next lays out its items.
    if (m_list && m_list->selectionModel() && m_list->selectionModel()->isSelected(index)) {
        // The height of 10000 is just a generous bound, so that the column's width alone decides
        // how the text wraps.
        const QRect text = textArea(QRect(0, 0, width, 10000));
        const QRect needed = QFontMetrics(descriptionFont())
                                 .boundingRect(QRect(0, 0, text.width(), 10000), Qt::TextWordWrap,
                                               index.data(DescriptionRole).toString());
        // A description 100 pixels high gives 10 + 34 + 100 + 20 = 164. One of 60 would need 124,
        // so the row keeps the 140 that the picture takes.
        height = qMax(height, kPad + kTitleHeight + needed.height() + 2 * kPad);
    }
    return {width, height};
}
