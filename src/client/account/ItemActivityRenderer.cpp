/*
 * Draws one history row and turns mouse releases on its two painted buttons into signals. The
 * buttons are not widgets: paint and editorEvent both take their places from playRect and pipRect,
 * so the drawn area and the area that answers a click stay the same. The text comes from the model
 * by role, while the signals carry just the row number.
 */
#include "client/account/ItemActivityRenderer.h"

#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kRowHeight = 200;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 44;

} // namespace

ItemActivityRenderer::ItemActivityRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

QRect ItemActivityRenderer::playRect(const QRect& row)
{
    // Measured from the row's right and bottom edges. For a row at (0, 0) of 800 by 200, right()
    // is 799 and bottom() 199, so play starts at x 471, y 143 and the second button at x 633,
    // which leaves 12 pixels between them.
    return {row.right() - 2 * kButtonWidth - 28, row.bottom() - kButtonHeight - 12, kButtonWidth,
            kButtonHeight};
}

QRect ItemActivityRenderer::pipRect(const QRect& row)
{
    return {row.right() - kButtonWidth - 16, row.bottom() - kButtonHeight - 12, kButtonWidth,
            kButtonHeight};
}

void ItemActivityRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    // Hovering alone brings up the buttons; the raised background is kept for the selected row.
    const bool active = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    if (option.state & QStyle::State_Selected)
        painter->fillRect(r, Theme::surfaceRaised());

    const QFont small = Theme::font(Theme::FONT_SMALL);
    const QFont title = Theme::font(Theme::FONT_BODY, true);
    const int left = r.left() + 70;
    // The 90 is the 70 pixel indent for the number plus a 20 pixel margin on the right.
    const int width = r.width() - 90;
    painter->setFont(title);
    painter->setPen(Theme::accent());
    painter->drawText(QRect(r.left() + 12, r.top() + 10, 52, 34), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::number(index.row() + 1));
    painter->setPen(Theme::text());
    const QFontMetrics tm(title);
    painter->drawText(QRect(left, r.top() + 10, width, 34), Qt::AlignLeft | Qt::AlignVCenter,
                      tm.elidedText(index.data(TitleRole).toString(), Qt::ElideRight, width));
    painter->setFont(small);
    painter->setPen(Theme::textMuted());
    const QFontMetrics sm(small);
    int y = r.top() + 48;
    // The lines start 48, 76 and 104 pixels below the row's top and end at 132, above the buttons,
    // which start at 143. Another line or a smaller kRowHeight would make them overlap.
    for (const int role : {int(ResolutionRole), int(TimeRole), int(DeviceRole)}) {
        painter->drawText(QRect(left, y, width, 28), Qt::AlignLeft | Qt::AlignVCenter,
                          sm.elidedText(index.data(role).toString(), Qt::ElideRight, width));
        y += 28;
    }
    if (active) {
        const auto button = [painter, &small](const QRect& b, const QString& label) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(Theme::accent());
            painter->drawRoundedRect(b, 6, 6);
            // The pen was switched off for the box's outline and must be set again, or the label
            // would not be drawn.
            painter->setPen(Theme::text());
            painter->setFont(small);
            painter->drawText(b, Qt::AlignCenter, label);
        };
        button(playRect(r), DialogParts::tr(QStringLiteral("play")));
        button(pipRect(r), DialogParts::tr(QStringLiteral("playpip")));
    }
    painter->setPen(QPen(Theme::border(), 1));
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

QSize ItemActivityRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

bool ItemActivityRenderer::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The event's position and option.rect are both in viewport coordinates, so they compare
        // directly. The test does not ask whether the row is hovered or selected.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (playRect(option.rect).contains(at)) {
            Q_EMIT playClicked(index.row());
            return true;
        }
        if (pipRect(option.rect).contains(at)) {
            Q_EMIT pipClicked(index.row());
            return true;
        }
    }
    // Whatever misses both buttons keeps the standard delegate handling.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
