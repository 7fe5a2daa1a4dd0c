#pragma once

#include "chat/models/ChatMessageItem.h"

#include <QStyledItemDelegate>

class ThumbnailStore;

namespace chat {

// The row of a conversation: a bubble on the right for the own messages and on the left
// for the others', with the sender's name in a group; a text (decoded from Base64), a
// picture, a video's picture with a play mark, or a voice note's play mark and length.
// Peer text is drawn as plain text. No selection or hover background.
class ChatMessageListItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The pictures of the rows in view load through the thumbnail cache; the list's rows are
    // drawn again as each arrives.
    explicit ChatMessageListItemRenderer(QAbstractItemView* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The thumbnail of a picture name: "-100x100" before its last "."; a name is one path
    // segment under the chat's message pictures, a full address only http(s) on the chat
    // server's host. Empty when the value is refused.
    static QString getResizedImageURL(const std::optional<QString>& value);

    ThumbnailStore* thumbnails() const { return m_thumbs; }

Q_SIGNALS:
    // The play mark of a video or a voice note was tapped.
    void itemImageClicked(const ChatMessageItem& item);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    struct Layout;
    Layout layout(const ChatMessageItem& item, bool group, int width) const;
    // Where the play mark of a video or voice-note row is, in row coordinates.
    static QRectF playMark(const Layout& l);

    ThumbnailStore* m_thumbs;
};

} // namespace chat
