#pragma once

#include "chat/models/ChatMessageItem.h"

#include <QAbstractListModel>
#include <QList>

namespace chat {

// The rows of a conversation, oldest first.
class ChatMessageListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int ItemRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setItems(const QList<ChatMessageItem>& items);
    void append(const ChatMessageItem& item);
    const QList<ChatMessageItem>& items() const { return m_items; }

    // Whether the conversation is a group's (other members' rows show their names).
    bool isGroupChat = false;

private:
    QList<ChatMessageItem> m_items;
};

} // namespace chat
