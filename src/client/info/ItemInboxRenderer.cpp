/*
 * Paints one inbox row from the JSON message stored under InboxView::MessageRole, with two text
 * lines stacked in an inset box and a rule at the row's foot. sizeHint() gives the height that
 * paint() then halves between the lines.
 */
#include "client/info/ItemInboxRenderer.h"

#include "client/info/InboxView.h"
#include "client/info/InfoValues.h"

#include <QJsonObject>
#include <QPainter>

void ItemInboxRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QJsonObject m = index.data(InboxView::MessageRole).toJsonObject();
    const bool selected = option.state & QStyle::State_Selected;
    // At the hinted 300 by 72 this leaves a box of 284 by 64, so each text line gets 32 pixels of
    // height and 272 of width.
    const QRect r = option.rect.adjusted(8, 4, -8, -4);
    p->save();
    if (selected)
        p->fillRect(r, QColor(0x80, 0x80, 0x80, 77));
    QFont f = option.font;
    f.setPixelSize(20);
    f.setBold(true);
    p->setFont(f);
    p->setPen(Qt::white);
    const QString first = selected ? InfoValues::text(m.value(QLatin1String("description")))
                                   : InfoValues::text(m.value(QLatin1String("title")));
    const QRect top(r.left() + 6, r.top(), r.width() - 12, r.height() / 2);
    p->drawText(top, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                QFontMetrics(f).elidedText(first, Qt::ElideRight, top.width()));
    f.setBold(false);
    f.setPixelSize(16);
    p->setFont(f);
    p->setPen(QColor(0xCC, 0xCC, 0xCC));
    p->drawText(QRect(r.left() + 6, r.center().y(), r.width() - 12, r.height() / 2),
                Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                InfoValues::text(m.value(QLatin1String("date"))));
    p->setPen(QColor(255, 255, 255, 60));
    // Drawn on option.rect, not on the inset box, so the rule runs the full width of the row.
    p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    p->restore();
}

QSize ItemInboxRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {300, 72};
}
