#pragma once

#include "chat/models/ChatMessageItem.h"

#include <QStyledItemDelegate>

#include <functional>

class ThumbnailStore;

namespace chat {

// The row of a conversation: a bubble on the right for the own messages and on the left
// for the others', with the sender's name in a group; a text (decoded from Base64), a
// picture, a video's picture with a play mark, or a voice note's play mark and length (a
// stop mark while it plays).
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
    // A file of a message under a folder of the chat server: a name is one path segment
    // there, a full address only http(s) on the chat server's host. Empty when refused.
    static QString messageMediaURL(const QString& folder, const QString& value);

    // Which row's media plays: its play mark shows as a stop mark.
    void setPlayingCheck(std::function<bool(const ChatMessageItem&)> check)
    {
        m_isPlaying = std::move(check);
    }

    ThumbnailStore* thumbnails() const { return m_thumbs; }
    // Where a row's play mark is, in the list's viewport; empty for rows without one.
    QRect playMarkRect(const QModelIndex& index) const;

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

    QAbstractItemView* m_list;
    ThumbnailStore* m_thumbs;
    std::function<bool(const ChatMessageItem&)> m_isPlaying;
};

} // namespace chat
