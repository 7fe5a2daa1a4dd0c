#pragma once

#include <QStyledItemDelegate>

// One catch-up day of the guide's day strip: the day's date in a framed box.
class ItemTVodDateRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int CELL_HEIGHT = 52;
    static constexpr int MIN_WIDTH = 96;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
