#pragma once

#include <QStyledItemDelegate>

// A screenshot share type's tile: its icon in a framed box that lights up when the type is
// the chosen one.
class ItemShareTypeRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemShareTypeRenderer(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    // The box's background opacity: 0 normal (hovered too), 0.6 selected.
    static qreal boxOpacity(const QStyleOptionViewItem& option);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
