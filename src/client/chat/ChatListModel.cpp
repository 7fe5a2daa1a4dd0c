/*
 * Holds records as maps from name to value and hands each out whole through RecordRole. setRecords
 * resets the model, while replaceAt changes one row and leaves the others alone.
 */
#include "client/chat/ChatListModel.h"

#include "chat/proxy/core/Proxy.h"

namespace chat {

int ChatListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant ChatListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    if (role == RecordRole)
        return m_records.at(index.row());
    return {};
}

void ChatListModel::setRecords(const QList<QVariantMap>& records)
{
    beginResetModel();
    m_records = records;
    endResetModel();
}

QVariantMap ChatListModel::record(int row) const
{
    return row >= 0 && row < m_records.size() ? m_records.at(row) : QVariantMap();
}

void ChatListModel::replaceAt(int row, const QVariantMap& record)
{
    if (row < 0 || row >= m_records.size())
        return;
    m_records[row] = record;
    const QModelIndex i = index(row);
    // Reported as a change of this row alone, so views keep their selection, unlike after
    // setRecords.
    Q_EMIT dataChanged(i, i);
}

int ChatListModel::indexOf(const QString& field, const QString& value) const
{
    // Values are compared as text, so a stored number 5 matches "5", and a record without the
    // field compares as an empty string.
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records.at(i).value(field).toString() == value)
            return i;
    return -1;
}

QVariantMap ChatListModel::recordOf(const Proxy& row)
{
    QVariantMap out;
    for (const QString& name : row.getProperties())
        out.insert(name, row.fieldValue(name));
    return out;
}

} // namespace chat
