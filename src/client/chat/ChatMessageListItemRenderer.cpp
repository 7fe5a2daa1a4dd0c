/*
 * Draws conversation rows as bubbles, measures them and turns taps on play marks into
 * itemImageClicked. Painting, size hints and hit tests all take their geometry from layout, which
 * works in coordinates relative to the row, so they agree when given the same width. Measured
 * heights are kept in the model by row and width to avoid laying out text again. The static
 * address functions build media addresses: a full address must name the chat server's host, and
 * any other value becomes one encoded name under a folder.
 */
#include "client/chat/ChatMessageListItemRenderer.h"

#include "chat/config/APIService.h"
#include "chat/models/ChatMessageItem.h"
#include "chat/models/ChatMessageType.h"
#include "chat/utils/StringUtil.h"
#include "client/chat/ChatMessageListModel.h"
#include "client/components/IconButton.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QUrl>
#include <QtMath>

namespace chat {

namespace {
constexpr int Pad = 10;
constexpr int Inner = 12;
constexpr int Media = 120;

const ChatMessageItem* itemOf(const QModelIndex& index)
{
    // The model hands out a plain pointer that is not owned here. An index without this role gives
    // null, which the callers test for.
    return static_cast<const ChatMessageItem*>(
        index.data(ChatMessageListModel::ItemRole).value<const void*>());
}

bool groupOf(const QModelIndex& index)
{
    // An index from another model type, such as a proxy, counts as not being in a group.
    auto* model = qobject_cast<const ChatMessageListModel*>(index.model());
    return model && model->isGroupChat;
}

QTextOption wrapping()
{
    QTextOption o(Qt::AlignLeft | Qt::AlignTop);
    // Breaks inside a word when it is too long for a line, so a long link cannot widen the bubble.
    // Measuring and painting both use this option; if they differed, the text would not fit its
    // measured height.
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

QSizeF wrappedSize(const QFont& font, const QString& text, int width)
{
    QTextLayout tl(text, font);
    tl.setTextOption(wrapping());
    tl.beginLayout();
    qreal h = 0, w = 0;
    // createLine returns an invalid line once the text is used up, which ends the loop. The width
    // kept is that of the widest line, so short texts get narrow bubbles.
    for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
        line.setLineWidth(width);
        h += line.height();
        w = qMax(w, line.naturalTextWidth());
    }
    tl.endLayout();
    // Rounded up, 100.2 to 101: a box even slightly too narrow could make the last word wrap again
    // when painted.
    return {qreal(qCeil(w)), qreal(qCeil(h))};
}
} // namespace

ChatMessageListItemRenderer::ChatMessageListItemRenderer(QAbstractItemView* list)
    : QStyledItemDelegate(list), m_list(list), m_thumbs(new ThumbnailStore(this))
{
    // The list is the connection's context object, so the lambda is not called once the list is
    // gone.
    connect(m_thumbs, &ThumbnailStore::loaded, list, [list] { list->viewport()->update(); });
}

QString ChatMessageListItemRenderer::getResizedImageURL(const std::optional<QString>& value)
{
    if (!value || value->isEmpty())
        return value.value_or(QString());
    QString v = *value;
    // The size goes before the last dot: "a.b.jpg" becomes "a.b-100x100.jpg". A value without a
    // dot is left as it is.
    const int dot = v.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        v.insert(dot, QStringLiteral("-100x100"));
    return messageMediaURL(APIService::PATH_MEDIA_MESSAGE_IMAGES_URL(), v);
}

QString ChatMessageListItemRenderer::messageMediaURL(const QString& folder, const QString& v)
{
    // A value with a scheme separator is treated as a full address and returned unchanged or, if
    // its scheme or host does not fit, as an empty string. Anything else is encoded, so "a/b.jpg"
    // becomes "a%2Fb.jpg" under the folder.
    if (v.contains(QLatin1String("://"))) {
        const QUrl url(v);
        const QUrl server(APIService::SERVER_URL());
        const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        return web && url.host().compare(server.host(), Qt::CaseInsensitive) == 0 ? v : QString();
    }
    // A name from a peer stays one segment under the folder.
    return folder + QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// One row's measurements, relative to the row's top left corner. Strings that the message's type
// does not use stay empty.
struct ChatMessageListItemRenderer::Layout
{
    bool own = false;
    QString name;      // shown only for others in a group
    QString type;
    QString text;      // a text message
    QString duration;  // a voice note
    QString picture;   // a picture's or a video's thumbnail address
    QRect bubble, nameRect, content;
    int height = 0;
};

ChatMessageListItemRenderer::Layout ChatMessageListItemRenderer::layout(const ChatMessageItem& item,
                                                                        bool group, int width) const
{
    Layout l;
    l.own = item.isOwn();
    if (!l.own && group)
        l.name = item.account_name;
    const ChatMessageBodyModel* body = item.chatMessageBody.get();
    l.type = body && body->message_type ? *body->message_type : QString();
    // Three quarters of the row less the padding on both sides: a width of 400 gives 300 - 24 =
    // 276. The minimum of 60 keeps a very narrow list from giving a zero or negative width.
    const int maxInner = qMax(60, width * 3 / 4 - 2 * Inner);
    const QFont textFont = Theme::font(Theme::FONT_BODY);
    const QFont nameFont = Theme::font(Theme::FONT_SMALL, true);
    // Stays empty for types not handled below, which leaves a bubble of padding and, where one is
    // shown, the name.
    QSize content(0, 0);
    if (l.type == ChatMessageType::TEXT) {
        // body is used without a test in these branches because l.type is empty when there is no
        // body.
        l.text = body->decodedText();
        content = wrappedSize(textFont, l.text, maxInner).toSize();
    } else if (l.type == ChatMessageType::IMAGE || l.type == ChatMessageType::VIDEO) {
        content = QSize(Media, Media);
        l.picture = getResizedImageURL(body->image_thumb);
    } else if (l.type == ChatMessageType::AUDIO) {
        const double seconds = body->duration ? body->duration->toDouble() : 0;
        l.duration = StringUtil::convertToMMSS(seconds);
        // 48 is the 40 pixel mark plus a gap of 8, the same offset at which paint draws the
        // duration. The height of at least 40 makes room for the mark.
        content = QSize(48 + QFontMetrics(textFont).horizontalAdvance(l.duration) + 8,
                        qMax(40, QFontMetrics(textFont).height()));
    }
    const int nameHeight = l.name.isEmpty() ? 0 : QFontMetrics(nameFont).height() + 4;
    const int nameWidth = l.name.isEmpty() ? 0 : QFontMetrics(nameFont).horizontalAdvance(l.name);
    const int bw = qMin(maxInner, qMax(content.width(), nameWidth)) + 2 * Inner;
    const int bh = content.height() + nameHeight + 2 * Inner;
    // Own messages sit at the right edge: with a width of 400 and a bubble of 124, x is 400 - 10 -
    // 124 = 266. Others start at Pad.
    const int x = l.own ? width - Pad - bw : Pad;
    l.bubble = QRect(x, Pad / 2, bw, bh);
    l.nameRect = QRect(x + Inner, Pad / 2 + Inner, bw - 2 * Inner, nameHeight);
    // QRect::right() is left + width - 1, hence the + 1. For the bubble at 266 and a content width
    // of 100, right() is 389 and the content starts at 278, 12 inside the bubble.
    const int cx = l.own ? l.bubble.right() - Inner - content.width() + 1 : x + Inner;
    // Without a name, nameRect has height 0 and its bottom() lies one above its top, so the
    // content starts exactly where the name would have.
    l.content = QRect(cx, l.nameRect.bottom() + 1, content.width(), content.height());
    l.height = bh + Pad;
    return l;
}

void ChatMessageListItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const ChatMessageItem* item = itemOf(index);
    if (!item)
        return;
    const Layout l = layout(*item, groupOf(index), option.rect.width());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the row's corner, so the rectangles from layout can be used as they are.
    // The painter is shared with the view's other rows, hence save() and restore() around it all.
    painter->translate(option.rect.topLeft());
    QPainterPath shape;
    shape.addRoundedRect(QRectF(l.bubble), 14, 14);
    QColor fill = l.own ? Theme::accent().darker(160) : Theme::surfaceRaised();
    painter->fillPath(shape, fill);
    if (!l.name.isEmpty()) {
        painter->setFont(Theme::font(Theme::FONT_SMALL, true));
        painter->setPen(Theme::accent().lighter(130));
        painter->drawText(l.nameRect, Qt::AlignLeft | Qt::AlignVCenter, l.name);
    }
    painter->setPen(Theme::text());
    // The check is optional; while none is set, rows show the play mark.
    const IconButton::Icon mark =
        m_isPlaying && m_isPlaying(*item) ? IconButton::Icon::Stop : IconButton::Icon::Play;
    if (l.type == ChatMessageType::TEXT) {
        painter->setFont(Theme::font(Theme::FONT_BODY));
        painter->drawText(QRectF(l.content), l.text, wrapping());
    } else if (l.type == ChatMessageType::IMAGE || l.type == ChatMessageType::VIDEO) {
        // The picture comes through the thumbnail cache; a frame stands in meanwhile.
        const QImage picture = m_thumbs->image(l.picture);
        // When the picture arrives later, the store's loaded signal repaints the viewport and this
        // branch is no longer taken.
        if (picture.isNull()) {
            painter->fillRect(l.content, Theme::background());
            painter->setPen(Theme::border());
            painter->drawRect(l.content.adjusted(0, 0, -1, -1));
        } else {
            // Fills the square and crops the overhang evenly: a 200x100 picture is scaled to
            // 240x120, and the source then starts at x = 60, leaving out 60 pixels on either side.
            const QImage scaled = picture.scaled(l.content.size(), Qt::KeepAspectRatioByExpanding,
                                                 Qt::SmoothTransformation);
            const QRect source((scaled.width() - l.content.width()) / 2,
                               (scaled.height() - l.content.height()) / 2, l.content.width(),
                               l.content.height());
            painter->drawImage(l.content, scaled, source);
        }
        if (l.type == ChatMessageType::VIDEO) {
            // A dark disc keeps the mark readable on any picture.
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0, 0, 0, 150));
            painter->drawEllipse(playMark(l).adjusted(-4, -4, 4, 4));
            IconButton::paintIcon(*painter, mark, playMark(l), Theme::text());
        }
    } else if (l.type == ChatMessageType::AUDIO) {
        IconButton::paintIcon(*painter, mark, playMark(l), Theme::text());
        painter->setFont(Theme::font(Theme::FONT_BODY));
        painter->drawText(l.content.adjusted(48, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, l.duration);
    }
    painter->restore();
}

// The one place that fixes the mark's position, so what is drawn and what answers a tap stay the
// same. A video's mark is centred on the picture; a voice note's is at the left, centred in
// height.
QRectF ChatMessageListItemRenderer::playMark(const Layout& l)
{
    if (l.type == ChatMessageType::VIDEO)
        return QRectF(QPointF(l.content.center()) - QPointF(22, 22), QSizeF(44, 44));
    if (l.type == ChatMessageType::AUDIO)
        return QRectF(l.content.left(), l.content.top() + (l.content.height() - 40) / 2.0, 40, 40);
    return {};
}

QRect ChatMessageListItemRenderer::playMarkRect(const QModelIndex& index) const
{
    const ChatMessageItem* item = itemOf(index);
    if (!item)
        return {};
    const QRect row = m_list->visualRect(index);
    const QRectF mark = playMark(layout(*item, groupOf(index), row.width()));
    // The empty test comes before the move, so a row without a mark gives a null rectangle and not
    // one placed at the row's corner.
    return mark.isEmpty() ? QRect() : mark.toRect().translated(row.topLeft());
}

bool ChatMessageListItemRenderer::editorEvent(QEvent* event, QAbstractItemModel* model,
                                              const QStyleOptionViewItem& option,
                                              const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const ChatMessageItem* item = itemOf(index);
    if (!item)
        return false;
    const Layout l = layout(*item, groupOf(index), option.rect.width());
    // The tap arrives in the viewport's coordinates and is made relative to the row, as the layout
    // is.
    const QPointF at = static_cast<QMouseEvent*>(event)->position() - QPointF(option.rect.topLeft());
    // The margin of 8 on each side makes the mark easier to hit: a voice note's 40 pixel mark
    // answers over 56.
    if (playMark(l).adjusted(-8, -8, 8, 8).contains(at)) {
        Q_EMIT itemImageClicked(*item);
        return true;
    }
    return false;
}

QSize ChatMessageListItemRenderer::sizeHint(const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const ChatMessageItem* item = itemOf(index);
    const int width = option.widget ? option.widget->width() : option.rect.width();
    if (!item)
        return {width, 0};
    auto* model = qobject_cast<const ChatMessageListModel*>(index.model());
    if (model) {
        // Zero means that no height is known for this row and width. A measured height cannot be
        // zero, as the paddings alone come to 34.
        if (const int known = model->cachedHeight(index.row(), width))
            return {width, known};
    }
    const int height = layout(*item, groupOf(index), width).height;
    // Stored together with the width, because text wraps differently in a wider or narrower list
    // and a height is valid only for the width it was measured at.
    if (model)
        model->cacheHeight(index.row(), width, height);
    return {width, height};
}

} // namespace chat
