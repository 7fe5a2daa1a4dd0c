#pragma once

#include <QStyledItemDelegate>

// A plain text row of a menu list: its label over a dividing line, the label pure red
// while the row is selected. Rows draw no hover or selection background of their own.
class ItemMenuRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Space above and below the label.
    static constexpr int PADDING = 8;

    explicit ItemMenuRenderer(QObject* parent = nullptr);

    // The label's colour in this state.
    static QColor labelColor(QStyle::State state);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
