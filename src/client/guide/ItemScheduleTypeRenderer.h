#pragma once

#include <QStyledItemDelegate>

// A tab of the guide's tab bar: the type's icon and name in a framed header. The tabs share
// the bar's width, five at most.
class ItemScheduleTypeRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int TAB_HEIGHT = 76;
    static constexpr int MAX_SHARED = 5;
    // Background alpha of the framed header.
    static constexpr double NORMAL_ALPHA = 0.3;
    static constexpr double SELECTED_ALPHA = 0.6;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The width of one tab: the list's width divided by the number of types in the edition
    // record, by 5 when there are more.
    static int tabWidth(int listWidth, int typeCount);
    // The number of types the edition record holds.
    static int typeCount();

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // A framed box with the background of its state; shared with the day strip's cells.
    static void paintFrame(QPainter* p, const QRect& box, bool selected);
};
