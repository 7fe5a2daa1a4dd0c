/*
 * Paints a product as a tile and turns a tap on one of the selected tile's two buttons into a play
 * call. paint and editorEvent both take the button places from playRect and pipRect, so what is
 * drawn and what answers stay together. A press is remembered, the matching release goes through
 * the virtual activate to the static play, and play picks the controller call by content type and
 * button.
 */
#include "client/menu/ItemMenuFullscreenVodRenderer.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

using namespace Qt::StringLiterals;

ItemMenuFullscreenVodRenderer::ItemMenuFullscreenVodRenderer(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// A property the holder lacks reads as an invalid variant and leaves that measure as it was; a
// null holder changes nothing. The values are copied, not followed.
void ItemMenuFullscreenVodRenderer::takeSizeFrom(const QObject* holder)
{
    if (!holder)
        return;
    const QVariant w = holder->property("thumbnailWidth");
    const QVariant h = holder->property("thumbnailHeight");
    if (w.isValid())
        thumbnailWidth = w.toInt();
    if (h.isValid())
        thumbnailHeight = h.toInt();
}

QSize ItemMenuFullscreenVodRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // A 150 by 200 picture gives a tile of 162 by 264. paint and the button places use the same
    // insets, 6 at the left and 4 at the top, and must change with this.
    return {thumbnailWidth + 12, thumbnailHeight + LABELS_HEIGHT + 8};
}

// The two 48-pixel buttons stand centred on the picture as a pair. With a picture 150 wide, play
// starts at 6 + 75 - 48 - 6 = 27 and the other, 60 further on, at 87; that leaves 12 between them
// and puts the middle of the pair at 81, as the picture's.
QRect ItemMenuFullscreenVodRenderer::playRect(const QRect& tile) const
{
    const int s = 48;
    return {tile.left() + 6 + thumbnailWidth / 2 - s - 6, tile.top() + 4 + thumbnailHeight / 2 - s / 2,
            s, s};
}

QRect ItemMenuFullscreenVodRenderer::pipRect(const QRect& tile) const
{
    return playRect(tile).translated(60, 0);
}

void ItemMenuFullscreenVodRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const QRect tile = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QRect picture(tile.left() + 6, tile.top() + 4, thumbnailWidth, thumbnailHeight);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The test is for a null address, not an empty one: an address that is empty but not null
    // still paints, whatever placeholderForNone says.
    if (placeholderForNone || !index.data(MenuStripModel::UrlRole).toString().isNull())
        ThumbnailStore::paint(p, picture, index.data(MenuStripModel::PictureRole).value<QImage>());
    const QRect first(picture.left(), picture.bottom() + 4, thumbnailWidth, 24);
    const QRect second = first.translated(0, 26);
    p->setFont(Theme::font(Theme::FONT_SMALL - 4, true));
    p->setPen(Theme::text());
    p->drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, first.width()));
    QColor muted = Theme::text();
    if (selected) {
        QColor red(0xFF, 0, 0);
        red.setAlphaF(0.7);
        p->fillRect(second, red);
        // A veil over the picture under the two buttons.
        QColor veil(0, 0, 0);
        veil.setAlphaF(0.45);
        // Painted after the picture and before the buttons, so it dims only the picture.
        p->fillRect(picture, veil);
        for (const QRect& b : {playRect(tile), pipRect(tile)}) {
            p->setBrush(Theme::accent());
            p->setPen(Qt::NoPen);
            p->drawEllipse(b);
        }
        p->setBrush(Theme::text());
        const QRect pr = playRect(tile).adjusted(16, 12, -12, -12);
        // A triangle pointing right; the pen is still off from the circles, so only the fill
        // shows.
        p->drawPolygon(QPolygon({pr.topLeft(), QPoint(pr.right(), pr.center().y()), pr.bottomLeft()}));
        p->setPen(QPen(Theme::text(), 2));
        p->setBrush(Qt::NoBrush);
        const QRect q = pipRect(tile).adjusted(10, 14, -10, -14);
        p->drawRect(q);
        // Fills the lower right quarter of the 28 by 20 frame, 14 by 10 from its centre.
        p->fillRect(QRect(q.center().x(), q.center().y(), q.width() / 2, q.height() / 2), Theme::text());
    } else {
        muted.setAlphaF(0.7);
    }
    p->setFont(Theme::font(Theme::FONT_SMALL - 6));
    p->setPen(muted);
    p->drawText(second.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(Qt::ToolTipRole).toString(), Qt::ElideRight,
                                            second.width() - 4));
    p->restore();
}

// A button answers when press and release fall on the same tile and it is selected at both. The
// persistent index keeps to its tile if rows are inserted before it in between. A press on an
// unselected tile stores an invalid index, which equals no real tile, so the tap that selects a
// tile does not also play it.
bool ItemMenuFullscreenVodRenderer::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                const QStyleOptionViewItem& option,
                                                const QModelIndex& index)
{
    auto* strip = qobject_cast<MenuStripModel*>(model);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool selected = view && view->selectionModel() && view->selectionModel()->isSelected(index);
    if (event->type() == QEvent::MouseButtonPress) {
        // The buttons answer only on a tile that was selected before the tap.
        m_pressedSelected = selected ? QPersistentModelIndex(index) : QPersistentModelIndex();
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease || !strip || !selected ||
        m_pressedSelected != index)
        return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // The whole 48 by 48 square answers, including the corners outside the drawn circle.
    if (playRect(option.rect).contains(at)) {
        activate(index.row(), strip->products(), false);
        return true;
    }
    if (pipRect(option.rect).contains(at)) {
        activate(index.row(), strip->products(), true);
        return true;
    }
    return false;
}

void ItemMenuFullscreenVodRenderer::activate(int index, const RecordList<Product>& strip, bool pip)
{
    play(index, strip, pip);
}

// Does nothing without a product, a main view or its controller. A gallery call gets the index and
// the whole strip besides the product's own values; other content passes the product alone.
void ItemMenuFullscreenVodRenderer::play(int index, const RecordList<Product>& strip, bool pip)
{
    const ProductPtr product = strip.value(index);
    MainView* view = MainView::existing();
    MainController* c = view ? view->controller() : nullptr;
    if (!product || !c)
        return;
    if (product->content_type.value() == "photo_gallery"_L1) {
        if (pip)
            c->playPipGallery(index, strip, product->product_id.value(), product->title.value(),
                              product->description.value(), product->addparam.value(), false);
        else
            c->playGallery(index, strip, product->product_id.value(), product->title.value(),
                           product->description.value(), product->addparam.value(), false);
        return;
    }
    if (pip)
        c->playPipProduct(product);
    else
        c->playProduct(product);
}
