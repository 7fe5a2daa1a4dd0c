#pragma once

#include <QStyledItemDelegate>

// A row of a choice list (ratings, payment types, plans, providers): its text on one line,
// an optional second line under it (SubTextRole), a thin rule under the row, and a tick
// after the text while the row is the selected one.
class ItemTickRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int SubTextRole = Qt::UserRole + 1;

    explicit ItemTickRenderer(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
