#pragma once

#include "foundation/model/ChatMessage.h"

#include <QAbstractListModel>
#include <QList>

namespace chat {

// The groups of the public chat: consecutive lines of one sender on one day. Only the
// last group grows; it is then reported changed so that its row redraws.
class ChatPublicListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int GroupRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Appends the line to the last group when it has the same sender and day, else
    // starts a new group.
    void addLine(const ChatPtr& line);
    void clear();
    const QList<ChatMessagePtr>& groups() const { return m_groups; }
    ChatMessagePtr group(int row) const { return m_groups.value(row); }

private:
    QList<ChatMessagePtr> m_groups;
};

} // namespace chat
