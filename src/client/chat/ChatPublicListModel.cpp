/*
 * Turns a stream of chat lines into grouped list rows. A line is compared with the last group
 * only, so rows are added at the end and a sender who returns after someone else gets a new row.
 * Views follow through the insert, change and reset signals sent around each edit.
 */
#include "client/chat/ChatPublicListModel.h"

#include "chat/utils/StringUtil.h"

namespace chat {

namespace {
QString day(const Text& date)
{
    return StringUtil::stringToDateFormat(date.isAbsent() ? std::nullopt
                                                          : std::optional<QString>(date.toString()),
                                          QStringLiteral("dd-MM-yyyy"));
}
} // namespace

int ChatPublicListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_groups.size());
}

QVariant ChatPublicListModel::data(const QModelIndex& index, int role) const
{
    // A row out of range gives a null pointer here, because QList::value() returns a default for
    // it.
    const ChatMessagePtr g = group(index.row());
    if (!g)
        return {};
    if (role == Qt::DisplayRole)
        return g->display_name.value().toString();
    // The raw pointer does not own the group, so a reader must not keep it past clear().
    if (role == GroupRole)
        return QVariant::fromValue(static_cast<const void*>(g.get()));
    return {};
}

void ChatPublicListModel::addLine(const ChatPtr& line)
{
    if (!m_groups.isEmpty()) {
        const ChatMessagePtr& last = m_groups.last();
        if (last->account_id.value() == line->account_id.value() &&
            day(last->chat_date.value()) == day(line->chat_date.value())) {
            last->addMessage(line);
            const QModelIndex i = index(int(m_groups.size()) - 1);
            Q_EMIT dataChanged(i, i);
            return;
        }
    }
    // The new row's number is the old size: with 3 groups the line becomes row 3.
    const int row = int(m_groups.size());
    beginInsertRows(QModelIndex(), row, row);
    m_groups << std::make_shared<ChatMessage>(line);
    endInsertRows();
}

void ChatPublicListModel::clear()
{
    beginResetModel();
    m_groups.clear();
    endResetModel();
}

} // namespace chat
