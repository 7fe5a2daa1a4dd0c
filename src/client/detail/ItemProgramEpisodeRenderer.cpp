/*
 * Paints a label with two buttons below it while the row is selected, and turns taps on them into
 * calls of m_play. The buttons are drawn, not widgets: playRect and pipRect give their places to
 * both paint and editorEvent, so what is seen and what can be hit stay the same. A tap takes two
 * events, joined by m_pressedSelected: the press records whether the row was already selected, and
 * the release acts only if it was.
 */
#include "client/detail/ItemProgramEpisodeRenderer.h"

#include "client/skins/Theme.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int LABEL = 48;
constexpr int BUTTON = 44;

// Asks the view's selection model; without a view or a model the row counts as not selected.
bool isSelected(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view && view->selectionModel() && view->selectionModel()->isSelected(index);
}
} // namespace

// Play covers 12 to 100 from the row's left and 52 to 96 from its top; picture-in-picture has the
// same size and starts at 112. A row is 104 high, so 8 remain below them.
QRect ItemProgramEpisodeRenderer::playRect(const QRect& row) const
{
    return {row.left() + 12, row.top() + LABEL + 4, BUTTON * 2, BUTTON};
}

QRect ItemProgramEpisodeRenderer::pipRect(const QRect& row) const
{
    return playRect(row).translated(BUTTON * 2 + 12, 0);
}

// Room for the buttons on every row, so that selecting one moves none of the others.
QSize ItemProgramEpisodeRenderer::sizeHint(const QStyleOptionViewItem& option,
                                           const QModelIndex&) const
{
    return {option.rect.width(), LABEL + BUTTON + 12};
}

void ItemProgramEpisodeRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect label(r.left() + 8, r.top() + 4, r.width() - 16, LABEL - 8);
    if (selected) {
        QColor red(0xFF, 0, 0);
        red.setAlphaF(0.7);
        p->fillRect(label, red);
    }
    p->setPen(Theme::text());
    p->setFont(Theme::font(Theme::FONT_SMALL, selected));
    p->drawText(label.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                            label.width() - 16));
    if (selected) {
        for (const QRect& b : {playRect(r), pipRect(r)}) {
            p->setPen(Qt::NoPen);
            p->setBrush(Theme::accent());
            p->drawRoundedRect(b, 8, 8);
        }
        p->setBrush(Theme::text());
        // Cuts the 88 x 44 button down to a box of 24 x 20 near its middle, which holds the
        // triangle.
        const QRect pr = playRect(r).adjusted(BUTTON - 10, 12, -(BUTTON - 14), -12);
        p->drawPolygon(
            QPolygon({pr.topLeft(), QPoint(pr.right(), pr.center().y()), pr.bottomLeft()}));
        p->setPen(QPen(Theme::text(), 2));
        p->setBrush(Qt::NoBrush);
        // A frame of 32 x 20 stands for the screen, and the half-size block from its centre fills
        // the lower right quarter as the small picture.
        const QRect q = pipRect(r).adjusted(BUTTON - 16, 12, -(BUTTON - 16), -12);
        p->drawRect(q);
        p->fillRect(QRect(q.center(), q.size() / 2), Theme::text());
    }
    p->restore();
}

bool ItemProgramEpisodeRenderer::editorEvent(QEvent* event, QAbstractItemModel*,
                                             const QStyleOptionViewItem& option,
                                             const QModelIndex& index)
{
    const bool selected = isSelected(option, index);
    if (event->type() == QEvent::MouseButtonPress) {
        // The buttons answer only on a row that was selected before the tap.
        m_pressedSelected = selected ? QPersistentModelIndex(index) : QPersistentModelIndex();
        return false;
    }
    // Without the recorded press, the tap that selects a row could also start playback, as its
    // release may fall where a button has just appeared. The persistent index follows its row if
    // others are inserted in between.
    if (event->type() != QEvent::MouseButtonRelease || !selected || m_pressedSelected != index)
        return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // The two areas do not overlap, so the order of the test does not matter. A release outside
    // both is left to the view.
    for (const bool pip : {false, true})
        if ((pip ? pipRect(option.rect) : playRect(option.rect)).contains(at)) {
            m_play(index.row(), pip);
            return true;
        }
    return false;
}
