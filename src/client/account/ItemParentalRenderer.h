#pragma once

#include <QStyledItemDelegate>

// A rating row: its label on one line, a thin rule under it, and a tick after the label
// while the row is the selected one.
class ItemParentalRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemParentalRenderer(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
