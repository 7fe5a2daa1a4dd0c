#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// A play-list entry of the channel pane: its title and description in one colour, red for
// the entry on air and white for the others. No actions.
class ItemChannelPlaylistRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The colour of a row's labels.
    static QColor fontColor(bool onAir) { return onAir ? QColor(0xFF0000) : QColor(0xFFFFFF); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
