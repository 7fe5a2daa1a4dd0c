#pragma once

#include "foundation/model/Share.h"

#include <QStyledItemDelegate>

class ShareView;

// A share target's tile: its icon above its name. Only the icon shares; the name is not a
// control.
class ItemShareTargetRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The row's record, under this role; the icon under Qt::DecorationRole, the name under
    // Qt::DisplayRole.
    static constexpr int ShareRole = Qt::UserRole + 1;

    explicit ItemShareTargetRenderer(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    // The share panel that holds the list: the first ShareView at most three levels up.
    static ShareView* parentView(const QWidget* list);
    // Where the icon stands in a tile.
    static QRect iconRect(const QRect& tile);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

Q_DECLARE_METATYPE(SharePtr)
