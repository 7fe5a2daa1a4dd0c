/*
 * Adds a round picture to the base row, in the space leadingWidth() reserves before the name. The
 * picture is looked up by address on each paint; until it is there a disc stands in, and the
 * store's loaded signal repaints the view so that the lookup runs again.
 */
#include "client/chat/ChatRoomHistoryItemRenderer.h"

#include "client/skins/Theme.h"
#include "client/menu/ThumbnailStore.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace chat {

namespace {
constexpr int Picture = 48;
constexpr int Pad = 12;
} // namespace

ChatRoomHistoryItemRenderer::ChatRoomHistoryItemRenderer(IndexView* panel, QObject* parent)
    : ChatRowRenderer(panel, parent), m_pictures(new ThumbnailStore(this))
{
    connect(m_pictures, &ThumbnailStore::loaded, this, [this] {
        // The repaint depends on the view being this object's parent; with another parent the cast
        // gives null and a loaded picture waits for the next paint.
        if (auto* view = qobject_cast<QAbstractItemView*>(this->parent()))
            view->viewport()->update();
    });
}

QString ChatRoomHistoryItemRenderer::summary(const QVariantMap& record) const
{
    return record.value(QStringLiteral("chat_room_name")).toString();
}

int ChatRoomHistoryItemRenderer::leadingWidth() const
{
    // That is 48 + 12 = 60. The base adds its own 12, so the picture covers 12 to 60 and the name
    // starts at 72.
    return Picture + Pad;
}

QImage ChatRoomHistoryItemRenderer::thumbnail(const QVariantMap& record) const
{
    return m_pictures->image(record.value(QStringLiteral("chat_room_thumb")).toString());
}

void ChatRoomHistoryItemRenderer::paintExtra(QPainter* p, const QRect& summaryRect,
                                             const QVariantMap& record) const
{
    const QRect box(summaryRect.left() + Pad, summaryRect.center().y() - Picture / 2, Picture, Picture);
    QPainterPath clip;
    clip.addEllipse(box);
    const QImage image = thumbnail(record);
    if (image.isNull()) {
        // No picture: a plain disc.
        p->fillPath(clip, Theme::surfaceRaised());
        return;
    }
    // Without the save and restore the clip would stay on the painter and cut off the name and
    // controls drawn afterwards.
    p->save();
    p->setClipPath(clip);
    p->drawImage(box, image.scaled(box.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    p->restore();
}

} // namespace chat
