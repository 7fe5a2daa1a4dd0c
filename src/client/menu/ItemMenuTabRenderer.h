#pragma once

#include <QStyledItemDelegate>

// A tab of the menu's tab bar: the tab's picture and caption on a panel that lights up
// while the tab is selected.
class ItemMenuTabRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int TAB_WIDTH = 112;
    static constexpr int TAB_HEIGHT = 104;
    // Background alpha of the panel while selected.
    static constexpr double SELECTED_ALPHA = 0.6;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {TAB_WIDTH, TAB_HEIGHT};
    }
};
