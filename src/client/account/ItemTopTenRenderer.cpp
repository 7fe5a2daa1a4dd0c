/*
 * Draws a ranking row straight from the entry's JSON: rank, picture and name from the left, the
 * figure at the right edge. Several fields may go by different keys, and firstOf settles which one
 * is shown. Picture addresses follow the same rule as the grand prizes, and a picture that
 * finishes loading repaints the whole list.
 */
#include "client/account/ItemTopTenRenderer.h"

#include "client/account/ItemGrandPrizeRenderer.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "foundation/util/StringUtil.h"

#include <QJsonObject>
#include <QListView>
#include <QPainter>

namespace {
constexpr int kPad = 8;
constexpr int kPicture = 60;

// The first of these keys the entry holds, as text.
QString firstOf(const QJsonObject& entry, std::initializer_list<const char*> keys)
{
    // The order of the keys is their priority, and presence alone decides: an entry with both
    // "total_reward" and "point" shows "total_reward", even if that value is empty. With none of
    // the keys the text is empty.
    for (const char* k : keys)
        if (entry.contains(QLatin1String(k)))
            return StringUtil::valueText(entry.value(QLatin1String(k)));
    return {};
}
} // namespace

ItemTopTenRenderer::ItemTopTenRenderer(QListView* list)
    : QStyledItemDelegate(list), m_list(list), m_pictures(new ThumbnailStore(this))
{
    // The list may be gone by the time a picture arrives; the guarded pointer is null then.
    connect(m_pictures, &ThumbnailStore::loaded, this, [this] {
        if (m_list)
            m_list->viewport()->update();
    });
}

QString ItemTopTenRenderer::stateOf(const QModelIndex& index)
{
    // Data that holds no JSON object reads as an empty one and gives "default".
    return index.data(EntryRole).toJsonObject().contains(QLatin1String("selected"))
               ? QStringLiteral("current_user")
               : QStringLiteral("default");
}

void ItemTopTenRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    const QJsonObject entry = index.data(EntryRole).toJsonObject();
    if (stateOf(index) == QLatin1String("current_user")) {
        QColor c = Theme::accent();
        c.setAlphaF(CURRENT_USER_ALPHA);
        // Stops one pixel short of the bottom, which leaves that line to the rule drawn at the
        // end.
        painter->fillRect(r.adjusted(0, 0, 0, -1), c);
    }
    const QRect rank(r.left() + kPad, r.top(), 40, r.height());
    painter->setFont(Theme::font(Theme::FONT_BODY, true));
    painter->setPen(Theme::text());
    // The rank is the row's position, not a field of the entry, so the model has to hold the
    // entries in ranking order.
    painter->drawText(rank, Qt::AlignCenter, QString::number(index.row() + 1));

    // Centred in height: (76 - 60) / 2 leaves 8 pixels above and below.
    const QRect picture(rank.right() + kPad, r.top() + (r.height() - kPicture) / 2, kPicture,
                        kPicture);
    // A missing thumbnail, or one that is not a string, leads to an empty address and so to a null
    // image.
    const QJsonValue thumbnail = entry.value(QLatin1String("thumbnail"));
    const QString address =
        thumbnail.isString()
            ? ItemGrandPrizeRenderer::pictureAddress(thumbnail.toString(), thumbnailWidth)
            : QString();
    ThumbnailStore::paint(painter, picture,
                          address.isEmpty() ? QImage() : m_pictures->image(address));

    const QFont small = Theme::font(Theme::FONT_SMALL);
    const QString figure = firstOf(entry, {"total", "total_reward", "point"});
    // The figure is measured before the name is placed, so a long name is shortened and the figure
    // keeps its full width.
    const int figureWidth = QFontMetrics(small).horizontalAdvance(figure) + 2 * kPad;
    // In a row 400 wide at x 0 the picture ends at 114. A figure text 40 wide takes 56 with
    // padding, so the name gets 399 - 56 - 114 - 24 = 205 pixels, from 130 to 334, and the
    // figure's area starts at 343.
    const QRect name(picture.right() + 2 * kPad, r.top(),
                     r.right() - figureWidth - picture.right() - 3 * kPad, r.height());
    painter->setFont(Theme::font(Theme::FONT_BODY));
    painter->drawText(
        name, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(firstOf(entry, {"name", "display_name", "customer_name"}),
                                          Qt::ElideRight, name.width()));
    painter->setFont(small);
    painter->setPen(Theme::textMuted());
    painter->drawText(QRect(r.right() - figureWidth, r.top(), figureWidth, r.height()),
                      Qt::AlignRight | Qt::AlignVCenter, figure);
    painter->setPen(QPen(Theme::border(), 1));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

QSize ItemTopTenRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The 400 is used just when the list no longer exists.
    return {m_list ? m_list->viewport()->width() : 400, HEIGHT};
}
