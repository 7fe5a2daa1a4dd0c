/*
 * Styles, paints and measures the text rows of an item view. labelStyle settles background,
 * colour, font and opacity for one row, and both paint and sizeHint start from it, so a text size
 * set by the creator changes the drawing and the measured row together.
 */
#include "client/components/ItemSimpleRenderer.h"

#include <QPainter>

ItemSimpleRenderer::ItemSimpleRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

QString ItemSimpleRenderer::state(const QStyleOptionViewItem& option)
{
    // A row both selected and under the mouse counts as selected, so it keeps its dimmed label
    // while hovered.
    if (option.state & QStyle::State_Selected)
        return QStringLiteral("selected");
    if (option.state & QStyle::State_MouseOver)
        return QStringLiteral("hovered");
    return QStringLiteral("normal");
}

ItemSimpleRenderer::LabelStyle ItemSimpleRenderer::labelStyle(const QStyleOptionViewItem& option,
                                                              const QModelIndex& index) const
{
    LabelStyle s;
    s.color = option.palette.color(QPalette::Text);
    s.font = option.font;
    const QVariant item = index.data(Qt::DisplayRole);
    if (item.isValid() && !item.toString().isEmpty()) {
        s.background = QColor(0xDD, 0xDD, 0xDD);
        s.color = QColor(0, 0, 0);
    }
    // Zero or negative sizes leave the list's font, since setPixelSize needs a positive value.
    if (m_fontSize && *m_fontSize > 0)
        s.font.setPixelSize(*m_fontSize);
    if (m_bgColor)
        s.background = *m_bgColor;
    if (m_fontColor)
        s.color = QColor::fromRgb(QRgb(*m_fontColor & 0xFFFFFF));
    if (state(option) == QLatin1String("selected"))
        s.opacity = 0.8;
    return s;
}

void ItemSimpleRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const LabelStyle s = labelStyle(option, index);
    // The view hands one painter to row after row, so opacity, pen and font must not carry over.
    painter->save();
    painter->setOpacity(s.opacity);
    if (s.background)
        painter->fillRect(option.rect, *s.background);
    painter->setPen(s.color);
    painter->setFont(s.font);
    const QRect textRect = option.rect.adjusted(16, 0, -16, 0);
    const QString text = QFontMetrics(s.font).elidedText(index.data(Qt::DisplayRole).toString(),
                                                         Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
}

QSize ItemSimpleRenderer::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const LabelStyle s = labelStyle(option, index);
    const QFontMetrics fm(s.font);
    // The 32 is paint's two 16-pixel margins: 100 pixels of text ask for 132, which leaves 100 to
    // draw in.
    return {fm.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 32, fm.height() + 20};
}
