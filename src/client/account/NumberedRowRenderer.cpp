#include "client/account/NumberedRowRenderer.h"

#include "client/skins/Theme.h"

#include <QPainter>

NumberedRowRenderer::NumberedRowRenderer(int lines, QObject* parent)
    : QStyledItemDelegate(parent), m_lines(lines)
{
}

void NumberedRowRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(r, Theme::surfaceRaised());
    const QFont title = Theme::font(Theme::FONT_BODY, true);
    const QFont small = Theme::font(Theme::FONT_SMALL);
    painter->setFont(title);
    painter->setPen(Theme::accent());
    painter->drawText(QRect(r.left() + 12, r.top() + 10, 52, 34), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::number(index.row() + 1));

    // The right limit of the title, moved left if there is a tag. In a row 600 wide from x = 0 it
    // starts at 587; a tag text 80 wide gets a box from 487, the limit becomes 475, and the title
    // has 475 - 70 = 405 pixels.
    int right = r.right() - 12;
    const QString tag = index.data(TagRole).toString();
    if (!tag.isEmpty()) {
        const QFontMetrics fm(small);
        const QRect box(right - fm.horizontalAdvance(tag) - 20, r.top() + 12,
                        fm.horizontalAdvance(tag) + 20, 30);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Theme::danger());
        painter->drawRoundedRect(box, 6, 6);
        painter->setPen(Theme::text());
        painter->setFont(small);
        painter->drawText(box, Qt::AlignCenter, tag);
        right = box.left() - 12;
    }
    const int left = r.left() + 70;
    const QFontMetrics tm(title);
    painter->setFont(title);
    painter->setPen(Theme::text());
    painter->drawText(QRect(left, r.top() + 10, right - left, 34), Qt::AlignLeft | Qt::AlignVCenter,
                      tm.elidedText(index.data(TitleRole).toString(), Qt::ElideRight, right - left));
    painter->setFont(small);
    painter->setPen(Theme::textMuted());
    const QFontMetrics sm(small);
    int y = r.top() + 48;
    // Details use the full width even beside a tag: the tag box ends 42 pixels down and the first
    // line starts at 48.
    const int width = r.right() - 12 - left;
    for (const QString& line : index.data(LinesRole).toStringList()) {
        painter->drawText(QRect(left, y, width, 28), Qt::AlignLeft | Qt::AlignVCenter,
                          sm.elidedText(line, Qt::ElideRight, width));
        y += 28;
    }
    painter->setPen(QPen(Theme::border(), 1));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

QSize NumberedRowRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The 60 is the 48 pixels above the first detail line plus 12 below the last.
    return {option.rect.width(), 60 + 28 * m_lines};
}
