#include "client/chat/ChatMessageListModel.h"

namespace chat {

int ChatMessageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ChatMessageListModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.row() >= m_items.size())
        return {};
    const ChatMessageItem& item = m_items.at(index.row());
    if (role == Qt::DisplayRole)
        return item.account_name;
    if (role == ItemRole)
        return QVariant::fromValue(static_cast<const void*>(&item));
    return {};
}

void ChatMessageListModel::setItems(const QList<ChatMessageItem>& items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

void ChatMessageListModel::append(const ChatMessageItem& item)
{
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    m_items << item;
    endInsertRows();
}

} // namespace chat
