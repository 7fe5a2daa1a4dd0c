#include "client/menu/ThumbnailStore.h"

#include "client/skins/Theme.h"
#include "foundation/util/ImageUtil.h"

#include <QPainter>
#include <QPainterPath>

QImage ThumbnailStore::image(const QString& url)
{
    if (url.isEmpty())
        return {};
    if (auto it = m_images.find(url); it != m_images.end()) {
        touch(url);
        return *it;
    }
    m_images.insert(url, QImage());
    touch(url);
    ++m_requested;
    // One owner per address, so that a later address does not cancel this one.
    auto* owner = new QObject(this);
    m_owners.insert(url, owner);
    ImageUtil::setImageFromUrl(
        {owner,
         [this, owner, url](const ImageSource& source) {
             // The placeholder comes first, at once; the picture follows.
             static const std::optional<QString> placeholder =
                 ImageUtil::embeddedPath(QStringLiteral("@Embed('") + PLACEHOLDER + QStringLiteral("')"));
             if (placeholder && source.bytes.isEmpty() && source.path == *placeholder)
                 return;
             const QImage picture = source.toImage();
             if (picture.isNull())
                 return; // a picture that does not decode
             if (m_images.contains(url)) {
                 m_images[url] = picture;
                 Q_EMIT loaded(url);
             }
             if (m_owners.value(url) == owner)
                 m_owners.remove(url);
             owner->deleteLater();
         }},
        url, PLACEHOLDER, m_prefix);
    return {};
}

void ThumbnailStore::touch(const QString& url)
{
    m_order.removeOne(url);
    m_order.append(url);
    while (m_order.size() > CAPACITY) {
        const QString old = m_order.takeFirst();
        m_images.remove(old);
        // A picture still on its way (or one that never comes) is no longer waited for.
        if (QObject* owner = m_owners.take(old))
            owner->deleteLater();
    }
}

void ThumbnailStore::paint(QPainter* p, const QRect& rect, const QImage& image)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect, 6, 6);
    p->setClipPath(clip);
    if (!image.isNull()) {
        const QImage scaled =
            image.scaled(rect.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p->drawImage(rect, scaled,
                     QRect((scaled.width() - rect.width()) / 2,
                           (scaled.height() - rect.height()) / 2, rect.width(), rect.height()));
    } else {
        // The placeholder: a framed tile with a picture sign.
        p->fillRect(rect, Theme::surface().lighter(140));
        p->setPen(QPen(Theme::textMuted(), 2));
        const int s = qMin(rect.width(), rect.height()) / 3;
        const QRect sign(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s * 3 / 4);
        p->drawRect(sign);
        p->drawLine(sign.bottomLeft(), sign.center());
        p->drawLine(sign.center(), sign.bottomRight());
    }
    p->restore();
}
