/*
 * Paints tab headers as shaded boxes of equal width. The attached view supplies both inputs: its
 * viewport width, which sizeHint() divides among the IndexView::len_menu tabs, and its hover
 * tracking, which together with the selection decides the shade in paint().
 */
#include "client/chat/ChatTabItemRenderer.h"

#include "client/chat/ChatListModel.h"
#include "client/chat/IndexView.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"

#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>

namespace chat {

void ChatTabItemRenderer::attach(QListView* view)
{
    m_view = view;
    view->setItemDelegate(this);
    view->setMouseTracking(true);
    // With this attribute Qt repaints when the mouse enters or leaves, so the hover shade does not
    // stay behind.
    view->viewport()->setAttribute(Qt::WA_Hover);
}

int ChatTabItemRenderer::rowHeight()
{
    // Uses the font paint() draws the title with; change both together or the title may no longer
    // fit.
    return QFontMetrics(Theme::font(Theme::FONT_SMALL, true)).height() + 24;
}

qreal ChatTabItemRenderer::headerAlpha(bool selected, bool hovered)
{
    // Selection is tested first, so a selected tab under the mouse keeps 0.6.
    if (selected)
        return 0.6;
    return hovered ? 0.45 : 0.3;
}

QString ChatTabItemRenderer::title(const QVariantMap& record)
{
    return LanguageManager::instance().getTranslation(record.value(QStringLiteral("label")).toString());
}

QSize ChatTabItemRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // At least one tab is assumed, to avoid dividing by zero. Dividing rounds down: 400 over 3
    // tabs gives 133 each, 399 in all, so the headers never exceed the row. Without a view the
    // width is taken as 400.
    const int tabs = qMax(1, IndexView::len_menu);
    const int width = m_view ? m_view->viewport()->width() : 400;
    return {qMax(1, width / tabs), rowHeight()};
}

void ChatTabItemRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const QVariantMap record = index.data(ChatListModel::RecordRole).toMap();
    if (record.isEmpty())
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    QColor shade(Qt::black);
    shade.setAlphaF(headerAlpha(selected, hovered));
    // Two pixels off each side leave a gap of four between neighbouring boxes.
    const QRect box = option.rect.adjusted(2, 2, -2, -2);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    p->fillPath(path, shade);
    if (selected) {
        p->setPen(QPen(Theme::accent(), 3));
        // Starting 10 pixels in keeps the line clear of the corners, whose radius is 8.
        p->drawLine(box.left() + 10, box.bottom() - 1, box.right() - 10, box.bottom() - 1);
    }
    p->setFont(Theme::font(Theme::FONT_SMALL, true));
    p->setPen(selected ? Theme::text() : Theme::textMuted());
    p->drawText(box, Qt::AlignCenter,
                QFontMetrics(p->font()).elidedText(title(record), Qt::ElideRight, box.width() - 8));
    p->restore();
}

} // namespace chat
