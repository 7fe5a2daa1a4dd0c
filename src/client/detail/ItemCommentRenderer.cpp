/*
 * Lays out and paints rows whose height follows the length of the comment. sizeHint and paint both
 * take the place of the text from textRect, so the height reserved and the text drawn agree as
 * long as the font and the wrapping stay the same in both.
 */
#include "client/detail/ItemCommentRenderer.h"

#include "client/detail/TextRowsModel.h"
#include "client/skins/Theme.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {
constexpr int PAD = 8;
constexpr int HEAD = 30;
} // namespace

QRect ItemCommentRenderer::textRect(const QStyleOptionViewItem& option, const QString& text)
{
    int width = option.rect.width();
    // An option without a width would wrap the text at the minimum, so the viewport's width is
    // taken when the view is known.
    if (width <= 0)
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            width = view->viewport()->width();
    // A row 400 wide leaves 384 for the text; one below 120 is measured as 120 and leaves 104.
    width = qMax(120, width) - 2 * PAD;
    const QFontMetrics fm(Theme::font(Theme::FONT_SMALL));
    // The 10000 is only a ceiling that lets the text wrap downwards freely. An empty text still
    // gets the height of one line.
    const QRect needed = fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
    return {option.rect.left() + PAD, option.rect.top() + PAD + HEAD, width,
            qMax(fm.height(), needed.height())};
}

QSize ItemCommentRenderer::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const QRect body = textRect(option, index.data(TextRowsModel::ThirdRole).toString());
    // One PAD lies above the head and two below the text: a body 40 high gives 30 + 40 + 24 = 94,
    // with the text from 38 to 78.
    return {option.rect.width(), HEAD + body.height() + 3 * PAD};
}

void ItemCommentRenderer::paint(QPainter* p, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const QRect r = option.rect;
    p->save();
    const QRect head(r.left() + PAD, r.top() + PAD, r.width() - 2 * PAD, HEAD);
    p->setFont(Theme::font(Theme::FONT_SMALL, true));
    p->setPen(Theme::text());
    const QString author = index.data().toString();
    // The author gets at most two thirds of the head, so a long name cannot push the time out: in
    // a head 300 wide it ends at 200 and the time starts at 216.
    const int authorWidth =
        qMin(head.width() * 2 / 3, p->fontMetrics().horizontalAdvance(author) + 4);
    p->drawText(head.adjusted(0, 0, -(head.width() - authorWidth), 0),
                Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(author, Qt::ElideRight, authorWidth));
    p->setFont(Theme::font(Theme::FONT_SMALL - 4));
    p->setPen(Theme::textMuted());
    p->drawText(head.adjusted(authorWidth + 16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                index.data(TextRowsModel::SecondRole).toString());
    const QString text = index.data(TextRowsModel::ThirdRole).toString();
    p->setFont(Theme::font(Theme::FONT_SMALL));
    p->setPen(Theme::text());
    p->drawText(textRect(option, text), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    p->setPen(QPen(Theme::border(), 1));
    p->drawLine(r.left() + PAD, r.bottom(), r.right() - PAD, r.bottom());
    p->restore();
}
