/*
 * Draws queue board tiles from the JSON object each index holds under EntryRole: a dark rounded
 * panel, the picture and two lines of text. Pictures come from a thumbnail store, and each time it
 * reports one loaded the viewport is repainted, so paint() asks for the picture again. The texts
 * are found by trying several keys in order.
 */
#include "client/info/ItemAntrianRenderer.h"

#include "client/info/InfoValues.h"
#include "client/menu/ThumbnailStore.h"

#include <QAbstractItemView>
#include <QJsonObject>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// The first key present wins, even if its text is empty: with "name" empty and "title" filled, the
// first line stays empty.
QString firstOf(const QJsonObject& entry, std::initializer_list<const char*> keys)
{
    for (const char* k : keys)
        if (entry.contains(QLatin1String(k)))
            return InfoValues::text(entry.value(QLatin1String(k)));
    return QString();
}
} // namespace

// The view is also the delegate's parent and so deletes it, which keeps m_view valid while the
// delegate lives.
ItemAntrianRenderer::ItemAntrianRenderer(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_view(view), m_pictures(new ThumbnailStore(this))
{
    m_pictures->setCachePrefix(u"_300"_s);
    connect(m_pictures, &ThumbnailStore::loaded, this, [this] { m_view->viewport()->update(); });
}

QString ItemAntrianRenderer::firstLine(const QJsonObject& entry)
{
    return firstOf(entry, {"nama_wahana", "name", "title"});
}

QString ItemAntrianRenderer::secondLine(const QJsonObject& entry)
{
    return firstOf(entry, {"antrian", "wait", "waktu_tunggu", "description"});
}

void ItemAntrianRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const QJsonObject entry = index.data(EntryRole).toJsonObject();
    const QRect r = option.rect;
    // The view paints its items with one painter, so the pen, brush, font and hints set here must
    // be undone at the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0, 0, 0, 90));
    p->drawRoundedRect(r, 8, 8);
    const QRect image(r.left(), r.top(), thumbnailWidth, thumbnailHeight);
    const QString address = InfoValues::text(entry.value("thumbnail"_L1));
    // Without an address the store is not asked and the panel's colour fills the picture area.
    if (!address.isEmpty())
        ThumbnailStore::paint(p, image, m_pictures->image(address));
    QFont f = option.font;
    f.setPixelSize(22);
    f.setBold(true);
    p->setFont(f);
    p->setPen(Qt::white);
    // QRect::bottom() is the last row inside, so with a 200 pixel picture this line covers rows
    // 205 to 234 of the tile and the second line rows 236 to 261.
    const QRect first(r.left() + 10, image.bottom() + 6, r.width() - 20, 30);
    p->drawText(first, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                QFontMetrics(f).elidedText(firstLine(entry), Qt::ElideRight, first.width()));
    f.setBold(false);
    f.setPixelSize(18);
    p->setFont(f);
    p->setPen(QColor(0xFF, 0xD0, 0x40));
    p->drawText(QRect(r.left() + 10, first.bottom() + 2, r.width() - 20, 26),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, secondLine(entry));
    p->restore();
}

QSize ItemAntrianRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The 72 pixels below the picture hold both lines: with a height of 200 the tile is 272 high,
    // leaving 10 rows under the second line. Changing the offsets in paint() means changing this
    // too.
    return {thumbnailWidth, thumbnailHeight + 72};
}
