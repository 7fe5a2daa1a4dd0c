#include "client/chat/ChatRoomHistoryItemRenderer.h"

#include "client/skins/Theme.h"
#include "foundation/util/ImageUtil.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace chat {

namespace {
constexpr int Picture = 48;
constexpr int Pad = 12;
} // namespace

QString ChatRoomHistoryItemRenderer::summary(const QVariantMap& record) const
{
    return record.value(QStringLiteral("chat_room_name")).toString();
}

int ChatRoomHistoryItemRenderer::leadingWidth() const
{
    return Picture + Pad;
}

QImage ChatRoomHistoryItemRenderer::thumbnail(const QVariantMap& record) const
{
    const QString address = record.value(QStringLiteral("chat_room_thumb")).toString();
    if (address.isEmpty())
        return {};
    load(address);
    return m_pictures.value(address);
}

void ChatRoomHistoryItemRenderer::load(const QString& address) const
{
    if (m_pictures.contains(address))
        return;
    m_pictures.insert(address, QImage());
    auto* self = const_cast<ChatRoomHistoryItemRenderer*>(this);
    // One owner per address, so that a later address does not cancel this one.
    auto* owner = new QObject(self);
    ImageUtil::setImageFromUrl({owner, [self, owner, address](const ImageSource& source) {
                                    const QImage image = source.toImage();
                                    if (image.isNull())
                                        return;
                                    owner->deleteLater();
                                    self->m_pictures.insert(address, image);
                                    if (auto* view = qobject_cast<QAbstractItemView*>(self->parent()))
                                        view->viewport()->update();
                                }},
                               address);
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
    p->save();
    p->setClipPath(clip);
    p->drawImage(box, image.scaled(box.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    p->restore();
}

} // namespace chat
