/*
 * Lays out and paints a list row from its record, and turns mouse releases into calls to the
 * subclass. Painting and hit testing take their rectangles from the same helpers, trailingRect()
 * and actionRects(), so a control reacts where it is drawn. This holds only while a record gives
 * the same captions each time, since their widths place the controls. attach() has to come first:
 * isSelected() reads the selection of the view it stores.
 */
#include "client/chat/ChatRowRenderer.h"

#include "client/chat/ChatListModel.h"
#include "client/chat/IndexView.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace chat {

namespace {
constexpr int Pad = 12;
constexpr int ButtonHeight = 44;
constexpr int ButtonGap = 10;
constexpr int ButtonPad = 18;

QFont summaryFont()
{
    return Theme::font(Theme::FONT_BODY);
}

QFont controlFont()
{
    return Theme::font(Theme::FONT_SMALL, true);
}

// The caption is measured in the font paintButton() draws with; another font there would no longer
// fit the 18 pixels kept on each side.
int buttonWidth(const QString& caption)
{
    return QFontMetrics(controlFont()).horizontalAdvance(caption) + 2 * ButtonPad;
}
} // namespace

ChatRowRenderer::ChatRowRenderer(IndexView* panel, QObject* parent)
    : QStyledItemDelegate(parent), m_panel(panel)
{
}

void ChatRowRenderer::attach(QAbstractItemView* view)
{
    m_view = view;
    view->setItemDelegate(this);
    view->setMouseTracking(true);
    // A view has no selection model before it has a model, and a later setModel() brings a new one
    // that this connection would not follow.
    if (QItemSelectionModel* s = view->selectionModel()) {
        // The action line comes with the selection: the rows that changed are laid out again.
        connect(s, &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection& on, const QItemSelection& off) {
                    // Both lists are needed: the newly selected row grows by its action line and
                    // the one that lost the selection shrinks.
                    for (const QItemSelection& part : {on, off})
                        for (const QModelIndex& i : part.indexes())
                            Q_EMIT sizeHintChanged(i);
                });
    }
}

IndexView* ChatRowRenderer::panel() const
{
    return m_panel;
}

QString ChatRowRenderer::badge(const QVariantMap&) const
{
    return {};
}

QStringList ChatRowRenderer::actionCaptions(const QVariantMap&) const
{
    return {};
}

QString ChatRowRenderer::trailingCaption(const QVariantMap&) const
{
    return {};
}

void ChatRowRenderer::onAction(int, const QModelIndex&) {}

void ChatRowRenderer::onTrailing(const QModelIndex&) {}

void ChatRowRenderer::paintExtra(QPainter*, const QRect&, const QVariantMap&) const {}

QString ChatRowRenderer::translated(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

QVariantMap ChatRowRenderer::recordOf(const QModelIndex& index)
{
    // An index without a record gives an empty map, which paint() and editorEvent() take as a row
    // with nothing on it.
    return index.data(ChatListModel::RecordRole).toMap();
}

bool ChatRowRenderer::isSelected(const QModelIndex& index) const
{
    // Before attach(), or once the view is destroyed, the answer is false and the row keeps its
    // short form.
    return m_view && m_view->selectionModel() && m_view->selectionModel()->isSelected(index);
}

int ChatRowRenderer::summaryHeight() const
{
    // The text lines get 12 pixels above and below, but the height is at least 44 + 12 = 56 so
    // that a button fits. With a font height of 20, one line needs 44 and gets 56, while two lines
    // get 64.
    return qMax(QFontMetrics(summaryFont()).height() * summaryLines() + 2 * Pad, ButtonHeight + Pad);
}

int ChatRowRenderer::actionHeight() const
{
    return ButtonHeight + Pad;
}

QSize ChatRowRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariantMap record = recordOf(index);
    int h = summaryHeight() + 1; // the separator line
    if (isSelected(index) && !actionCaptions(record).isEmpty())
        h += actionHeight();
    return {option.rect.width() > 0 ? option.rect.width() : 300, h};
}

QRect ChatRowRenderer::trailingRect(const QRect& rect, const QVariantMap& record) const
{
    const QString caption = trailingCaption(record);
    // The null rectangle is not valid and contains no point, so the row neither draws nor reacts
    // to a control.
    if (caption.isEmpty())
        return {};
    const int w = buttonWidth(caption);
    // QRect::right() is the last pixel inside, hence the + 1. In a row 300 wide from 0, a button
    // of 80 starts at 299 - 12 - 80 + 1 = 208 and ends at 287, 12 before the edge.
    return {rect.right() - Pad - w + 1, rect.top() + (summaryHeight() - ButtonHeight) / 2, w,
            ButtonHeight};
}

// Keeps the order of actionCaptions(), so a rectangle's position in the list is also the control
// number given to onAction(). Widths 80 and 100 start at 12 and 12 + 80 + 10 = 102. Controls do
// not wrap when the row is too narrow.
QList<QRect> ChatRowRenderer::actionRects(const QRect& rect, const QVariantMap& record) const
{
    QList<QRect> out;
    int x = rect.left() + Pad;
    const int y = rect.top() + summaryHeight();
    for (const QString& caption : actionCaptions(record)) {
        const int w = buttonWidth(caption);
        out.append(QRect(x, y, w, ButtonHeight));
        x += w + ButtonGap;
    }
    return out;
}

void ChatRowRenderer::paintButton(QPainter* p, const QRect& r, const QString& caption) const
{
    QPainterPath path;
    // Moving the edges in by half a pixel puts the one-pixel border on whole pixels and keeps it
    // inside r.
    path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p->fillPath(path, Theme::surfaceRaised());
    p->setPen(Theme::border());
    p->drawPath(path);
    p->setFont(controlFont());
    p->setPen(Theme::text());
    p->drawText(r, Qt::AlignCenter, caption);
}

void ChatRowRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const QVariantMap record = recordOf(index);
    if (record.isEmpty())
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    const QRect summaryRect(row.left(), row.top(), row.width(), summaryHeight());
    // This comes first, so the badge, text and controls are drawn over whatever the subclass
    // paints.
    paintExtra(p, summaryRect, record);

    const QRect trailing = trailingRect(row, record);
    const QString mark = badge(record);
    // The space is used up from the right: this limit starts at the trailing control or the row's
    // padding, moves left past the badge, and then bounds the text.
    int right = trailing.isValid() ? trailing.left() - ButtonGap : row.right() - Pad;
    if (!mark.isEmpty()) {
        // The badge: a small box holding the count or the pending letter.
        QFont f = controlFont();
        const QFontMetrics fm(f);
        // The box is never narrower than it is high. At a font height of 16, a digit 8 wide gives
        // a 24 by 24 circle, and a text 24 wide gives a pill of 40 by 24.
        const int w = qMax(fm.height() + 8, fm.horizontalAdvance(mark) + 16);
        const QRect box(right - w + 1, summaryRect.center().y() - (fm.height() + 8) / 2, w,
                        fm.height() + 8);
        QPainterPath path;
        path.addRoundedRect(box, box.height() / 2.0, box.height() / 2.0);
        p->fillPath(path, Theme::accent());
        p->setFont(f);
        p->setPen(Qt::white);
        p->drawText(box, Qt::AlignCenter, mark);
        right = box.left() - ButtonGap;
    }

    const bool selected = option.state & QStyle::State_Selected;
    // The width stops at 0 when the badge and controls leave no room.
    const QRect textRect(row.left() + Pad + leadingWidth(), row.top(),
                         qMax(0, right - row.left() - Pad - leadingWidth()), summaryHeight());
    p->setFont(summaryFont());
    const QFontMetrics fm(summaryFont());
    // Only a one-line summary is cut with an ellipsis; a longer one is passed whole and wrapped
    // when drawn.
    const QString text = summaryLines() > 1
                             ? summary(record)
                             : fm.elidedText(summary(record), Qt::ElideRight, textRect.width());
    p->setPen(Theme::text());
    p->drawText(textRect.adjusted(0, Pad / 2, 0, -Pad / 2),
                Qt::AlignVCenter | Qt::AlignLeft | (summaryLines() > 1 ? Qt::TextWordWrap : 0), text);
    if (selected && showsChosenMark()) {
        // The chosen mark stands after the text.
        const int x = textRect.left() + fm.horizontalAdvance(text) + ButtonGap;
        const int s = fm.height() * 2 / 3;
        const QRect tick(x, textRect.center().y() - s / 2, s, s);
        QPen pen(Theme::accent(), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p->setPen(pen);
        p->drawPolyline(QPolygon({QPoint(tick.left(), tick.center().y()),
                                  QPoint(tick.left() + s / 3, tick.bottom()),
                                  QPoint(tick.right(), tick.top())}));
    }
    if (trailing.isValid())
        paintButton(p, trailing, trailingCaption(record));
    if (selected) {
        const QStringList captions = actionCaptions(record);
        const QList<QRect> rects = actionRects(row, record);
        for (int i = 0; i < rects.size(); ++i)
            paintButton(p, rects.at(i), captions.at(i));
    }
    p->setPen(Theme::border());
    // The separator uses the extra pixel sizeHint() adds: with a summary height of 56 the row is
    // 57 high and its bottom is pixel 56, just under the summary.
    p->drawLine(row.left() + Pad, row.bottom(), row.right() - Pad, row.bottom());
    p->restore();
}

bool ChatRowRenderer::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Controls act on the release; other events keep the base delegate's handling.
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QVariantMap record = recordOf(index);
    if (record.isEmpty())
        return false;
    // Tested before the selection, because this control also works on rows that are not selected.
    if (trailingRect(option.rect, record).contains(at)) {
        onTrailing(index);
        return true;
    }
    // The action line exists only on the selected row, so its controls act on that row.
    if (!isSelected(index))
        return false;
    const QList<QRect> rects = actionRects(option.rect, record);
    for (int i = 0; i < rects.size(); ++i) {
        if (rects.at(i).contains(at)) {
            onAction(i, index);
            return true;
        }
    }
    return false;
}

} // namespace chat
