/*
 * Serves the tail of a history to a list view: row r is entry r + m_first of m_items, and stored
 * bodies and heights are indexed by that same entry number, so lowering m_first renumbers the rows
 * without moving the data. The two setters reset the view, append adds at the end and showOlder at
 * the front. Reading a row through a const method may parse its body, which is why the lists are
 * mutable.
 */
#include "client/chat/ChatMessageListModel.h"

#include "foundation/util/Trace.h"

namespace chat {

int ChatMessageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size()) - m_first;
}

const ChatMessageItem& ChatMessageListModel::itemAt(int i) const
{
    ChatMessageItem& item = m_items[i];
    // A null body marks an entry not read yet. Once the object exists the text is not parsed
    // again, so its string can be dropped.
    if (!item.chatMessageBody) {
        item.chatMessageBody = std::make_shared<ChatMessageBodyModel>();
        // A stored body that no longer reads gives a row without content, not a lost history.
        if (i < m_bodies.size() && !item.chatMessageBody->setBody(m_bodies.at(i)))
            qCWarning(lcTrace) << "Chat: a stored message body does not read; shown empty";
        if (i < m_bodies.size())
            m_bodies[i].clear();
    }
    return item;
}

QVariant ChatMessageListModel::data(const QModelIndex& index, int role) const
{
    const int i = index.row() + m_first;
    if (index.row() < 0 || i >= m_items.size())
        return {};
    const ChatMessageItem& item = itemAt(i);
    if (role == Qt::DisplayRole)
        return item.account_name;
    // This pointer leads into m_items itself; adding or replacing items can move or free what it
    // points to.
    if (role == ItemRole)
        return QVariant::fromValue(static_cast<const void*>(&item));
    return {};
}

void ChatMessageListModel::setItems(const QList<ChatMessageItem>& items)
{
    setStoredItems(items, {});
}

void ChatMessageListModel::setStoredItems(QList<ChatMessageItem> items, QStringList bodies)
{
    beginResetModel();
    m_items = std::move(items);
    m_bodies = std::move(bodies);
    // With 450 items m_first becomes 250; two showOlder calls lower it to 50, then to 0.
    m_first = qMax(0, int(m_items.size()) - PAGE);
    endResetModel();
}

void ChatMessageListModel::append(const ChatMessageItem& item)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_items << item;
    endInsertRows();
}

int ChatMessageListModel::cachedHeight(int row, int width) const
{
    const int i = row + m_first;
    if (i < 0 || i >= m_heights.size() || m_heights.at(i).width != width)
        return 0;
    return m_heights.at(i).height;
}

void ChatMessageListModel::cacheHeight(int row, int width, int height) const
{
    const int i = row + m_first;
    if (i < 0 || i >= m_items.size())
        return;
    if (m_heights.size() < m_items.size())
        m_heights.resize(m_items.size());
    m_heights[i] = {width, height};
}

const QList<ChatMessageItem>& ChatMessageListModel::items() const
{
    for (int i = 0; i < m_items.size(); ++i)
        itemAt(i);
    return m_items;
}

int ChatMessageListModel::showOlder()
{
    const int count = qMin(PAGE, m_first);
    if (count == 0)
        return 0;
    beginInsertRows(QModelIndex(), 0, count - 1);
    m_first -= count;
    endInsertRows();
    return count;
}

} // namespace chat
