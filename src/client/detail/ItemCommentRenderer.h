#pragma once

#include <QStyledItemDelegate>

// A comment: its author and time side by side, its text below them, a line under the row.
class ItemCommentRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static QRect textRect(const QStyleOptionViewItem& option, const QString& text);
};
