#pragma once

#include <QHash>
#include <QPair>
#include <QStyledItemDelegate>

class ChatMessage;

namespace chat {

// The row of the public chat: the sender's name and the day of the group's first line,
// then each line's message (white, the edition's font size less 3, wrapped) with its time
// (HH:mm, light grey, the font size less 8) at the right and bottom; where a line of the
// row's width would hold fewer than 24 characters at that size, both are smaller. Text is
// drawn as plain text.
class ChatPublicItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The edition's font size (the client's body size before the edition is known).
    static int baseFontSize();

private:
    struct Layout;
    Layout layout(const ChatMessage& group, int width) const;
    // The message's pixel size for a row whose text area is inner pixels wide.
    int messageSize(int inner) const;

    mutable QHash<QPair<int, int>, int> m_sizes;
};

} // namespace chat
