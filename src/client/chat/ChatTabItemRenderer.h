#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QListView;

namespace chat {

// A tab header of the chat panel's tab row: the box `tabHeader` shaded by its state and the
// title of the tab's label. The headers share the row's width.
class ChatTabItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void attach(QListView* view);
    static int rowHeight();
    // The background alpha of the header box: 0.3 normal, 0.6 selected, between hovered.
    static qreal headerAlpha(bool selected, bool hovered);
    // The title shown for a tab's label.
    static QString title(const QVariantMap& record);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPointer<QListView> m_view;
};

} // namespace chat
