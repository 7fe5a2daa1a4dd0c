#pragma once

#include <QStyledItemDelegate>

// A message row of the inbox: its title and date above a dividing line; while selected both
// lines lie on grey 0x808080 at opacity 0.3, and the first line shows the opening of the text.
class ItemInboxRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemInboxRenderer(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
