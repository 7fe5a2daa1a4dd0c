/*
 * Draws a group of public chat messages as one list row: a header with name and date, then the
 * messages with their times at the right edge. The model hands over a pointer to the group, and
 * layout turns it and a width into fonts, texts and rectangles. Both sizeHint and paint build that
 * layout anew, so measuring and drawing agree as long as they get the same width. Chosen font
 * sizes are remembered between calls.
 */
#include "client/chat/ChatPublicItemRenderer.h"

#include "chat/utils/StringUtil.h"
#include "client/chat/ChatPublicListModel.h"
#include "client/skins/Theme.h"
#include "foundation/services/AppsServices.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace chat {

namespace {
constexpr int Pad = 10;
constexpr int Gap = 8;
// A line of a message holds at least this many average characters beside its time.
constexpr int LineChars = 24;

// Keeps an absent text apart from an empty one, so the date formatter receives no value at all.
std::optional<QString> opt(const Text& t)
{
    return t.isAbsent() ? std::nullopt : std::optional<QString>(t.toString());
}

QTextOption wrapping(Qt::Alignment align)
{
    QTextOption o(align);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

// Lays the text out line by line at the given width and adds up the heights, rounded up so that
// the last line is not cut.
int wrappedHeight(const QFont& font, const QString& text, int width)
{
    QTextLayout tl(text, font);
    tl.setTextOption(wrapping(Qt::AlignLeft));
    tl.beginLayout();
    qreal h = 0;
    for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
        line.setLineWidth(width);
        h += line.height();
    }
    tl.endLayout();
    return qCeil(h);
}

// The pointer is borrowed from the model and is null when the index has no such data; callers must
// test it.
const ChatMessage* groupOf(const QModelIndex& index)
{
    return static_cast<const ChatMessage*>(
        index.data(ChatPublicListModel::GroupRole).value<const void*>());
}
} // namespace

// The rectangles count from the row's top left corner; paint shifts the painter there before using
// them.
struct ChatPublicItemRenderer::Layout
{
    QFont nameFont, messageFont, timeFont;
    QString header;
    QRect headerRect;
    struct Line
    {
        QString message, time;
        QRect messageRect, timeRect;
    };
    QList<Line> lines;
    int height = 0;
};

// Falls back to the theme's body size when the settings are not loaded or hold no positive size.
int ChatPublicItemRenderer::baseFontSize()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    const int size = apps ? apps->font_size.value() : 0;
    return size > 0 ? size : Theme::FONT_BODY;
}

int ChatPublicItemRenderer::messageSize(int inner) const
{
    // The edition's font size less 3 (its time less 8), made smaller where a line of the row
    // would not hold LineChars characters beside its time: the edition's size follows the
    // screen's diagonal and would leave a few words a line in the panel.
    const int base = baseFontSize();
    // The base size is part of the key, so a changed font setting is measured afresh instead of
    // finding the old result.
    const QPair<int, int> key(base, inner);
    if (const auto it = m_sizes.constFind(key); it != m_sizes.constEnd())
        return *it;
    int size = qMax(8, base - 3);
    // For example, with inner 300 and a time 35 wide, 257 pixels remain: an average character of
    // 10 needs 240 and fits, one of 11 needs 264 and the size drops by one. Size 8 is taken even
    // if it does not fit.
    for (; size > 8; --size) {
        const int time = QFontMetrics(Theme::font(qMax(8, size - 5))).horizontalAdvance(QStringLiteral("00:00"));
        if (inner - time - Gap >= LineChars * QFontMetrics(Theme::font(size)).averageCharWidth())
            break;
    }
    m_sizes.insert(key, size);
    return size;
}

ChatPublicItemRenderer::Layout ChatPublicItemRenderer::layout(const ChatMessage& group,
                                                              int width) const
{
    Layout l;
    const int inner = qMax(40, width - 2 * Pad);
    const int size = messageSize(inner);
    l.nameFont = Theme::font(size, true);
    l.messageFont = Theme::font(size);
    l.timeFont = Theme::font(qMax(8, size - 5));
    l.header = group.display_name.value().toString() + QStringLiteral(" (") +
               StringUtil::stringToDateFormat(opt(group.chat_date.value()), QStringLiteral("dd/MM")) +
               QLatin1Char(')');
    const QFontMetrics nameMetrics(l.nameFont), messageMetrics(l.messageFont),
        timeMetrics(l.timeFont);
    l.headerRect = QRect(Pad, Pad, inner, nameMetrics.height());
    // QRect's bottom() is the last pixel inside the rectangle, so 1 is added to get below it.
    int y = l.headerRect.bottom() + 1 + Gap / 2;
    for (const ChatPtr& line : group.listChat.value()) {
        Layout::Line out;
        out.message = line->message.value().toString();
        out.time = StringUtil::stringToDateFormat(opt(line->chat_date.value()), QStringLiteral("HH:mm"));
        const int timeWidth = timeMetrics.horizontalAdvance(out.time);
        // At a row width of 300, inner is 280; a time 35 wide leaves 237 for the text, which ends
        // at 247, and the time starts at 255, Gap further on.
        const int textWidth = qMax(20, inner - timeWidth - Gap);
        const int h = qMax(wrappedHeight(l.messageFont, out.message, textWidth),
                           qMax(messageMetrics.height(), timeMetrics.height()));
        out.messageRect = QRect(Pad, y, textWidth, h);
        out.timeRect = QRect(Pad + inner - timeWidth, y, timeWidth, h);
        l.lines << out;
        y += h + Gap / 2;
    }
    l.height = y + Pad;
    return l;
}

void ChatPublicItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const ChatMessage* group = groupOf(index);
    if (!group)
        return;
    const Layout l = layout(*group, option.rect.width());
    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setPen(Theme::border());
    // The separator lies on the row's last pixel line, inside the height sizeHint reports.
    painter->drawLine(Pad, l.height - 1, option.rect.width() - Pad, l.height - 1);
    painter->setFont(l.nameFont);
    painter->setPen(Theme::accent());
    painter->drawText(l.headerRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(l.nameFont).elidedText(l.header, Qt::ElideRight, l.headerRect.width()));
    for (const Layout::Line& line : l.lines) {
        painter->setFont(l.messageFont);
        painter->setPen(QColor(QStringLiteral("#ffffff")));
        // Uses the same wrapping as wrappedHeight; another mode could break lines elsewhere and
        // overflow the measured rectangle.
        painter->drawText(QRectF(line.messageRect), line.message,
                          wrapping(Qt::AlignLeft | Qt::AlignTop));
        painter->setFont(l.timeFont);
        painter->setPen(QColor(QStringLiteral("#dddddd")));
        painter->drawText(line.timeRect, Qt::AlignRight | Qt::AlignBottom, line.time);
    }
    painter->restore();
}

QSize ChatPublicItemRenderer::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const ChatMessage* group = groupOf(index);
    if (!group)
        return {option.rect.width(), 0};
    // As wide as the list shows: the list's own width counts its scroll bar too.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    return {width, layout(*group, width).height};
}

} // namespace chat
