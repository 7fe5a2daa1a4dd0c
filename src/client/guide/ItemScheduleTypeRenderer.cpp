/*
 * Sizes and draws the tabs that choose a type in the guide. Each size request reads the number of
 * types from the shared application record and divides the viewport's width by it, while painting
 * takes picture and name from the model, so the model and that record should hold the same types.
 */
#include "client/guide/ItemScheduleTypeRenderer.h"

#include "client/guide/ScheduleTypeModel.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "foundation/services/AppsServices.h"

#include <QAbstractItemView>
#include <QPainter>

// A bar of 1000 gives 4 types 250 each, while 8 types get 1000 / 5 = 200 each and run past its
// edge. Zero types return the full width, which also avoids dividing by zero.
int ItemScheduleTypeRenderer::tabWidth(int listWidth, int typeCount)
{
    if (typeCount <= 0)
        return listWidth;
    return listWidth / qMin(typeCount, MAX_SHARED);
}

int ItemScheduleTypeRenderer::typeCount()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    const OptionalList<ScheduleType> types = apps ? apps->scheduleTypeList.value() : std::nullopt;
    return types ? int(types->size()) : 0;
}

QSize ItemScheduleTypeRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    // At least 1, because a narrow or not yet laid out view could give a width of 0.
    return {qMax(1, tabWidth(width, typeCount())), TAB_HEIGHT};
}

void ItemScheduleTypeRenderer::paintFrame(QPainter* p, const QRect& box, bool selected)
{
    QColor fill = selected ? Theme::accent() : Theme::surfaceRaised();
    // The alpha applies to the fill alone; the border keeps the theme's own colour.
    fill.setAlphaF(selected ? SELECTED_ALPHA : NORMAL_ALPHA);
    p->setPen(QPen(selected ? Theme::accent() : Theme::border(), 1));
    p->setBrush(fill);
    // The half pixel inset puts the 1 wide pen on whole pixels and inside the box.
    p->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void ItemScheduleTypeRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const bool selected = option.state & QStyle::State_Selected;
    const QRect box = option.rect.adjusted(3, 3, -3, -3);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    paintFrame(p, box, selected);
    const int s = 38;
    const QRect icon(box.center().x() - s / 2, box.top() + 5, s, s);
    const QImage picture = index.data(ScheduleTypeModel::PictureRole).value<QImage>();
    if (!picture.isNull()) {
        p->drawImage(icon, picture.scaled(icon.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        // Loaded once, at the first tab without a picture, and shared by all later paints.
        static const QImage placeholder(QStringLiteral(":/") + ThumbnailStore::PLACEHOLDER);
        p->drawImage(icon, placeholder);
    }
    p->setFont(Theme::font(Theme::FONT_SMALL - 4, selected));
    p->setPen(Theme::text());
    // With a tab 76 high the box is 70 high and the icon ends at its row 42, so the caption covers
    // rows 46 to 66.
    const QRect caption(box.left() + 4, icon.bottom() + 4, box.width() - 8, box.bottom() - icon.bottom() - 6);
    p->drawText(caption, Qt::AlignCenter,
                p->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, caption.width()));
    p->restore();
}
