#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>

class Proxy;

namespace chat {

// The records of one of the chat panel's lists (table rows, search results, tab entries),
// read by field name by the row renderers.
class ChatListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int RecordRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Replaces every record (a reset: the views drop their selection).
    void setRecords(const QList<QVariantMap>& records);
    const QList<QVariantMap>& records() const { return m_records; }
    // The record at row, empty when out of range.
    QVariantMap record(int row) const;
    // Puts a changed record back at its place so that its row is drawn again.
    void replaceAt(int row, const QVariantMap& record);
    // The first row whose field holds the value, -1 when none.
    int indexOf(const QString& field, const QString& value) const;
    void clear() { setRecords({}); }

    // A table row object as a record: every column by name.
    static QVariantMap recordOf(const Proxy& row);

private:
    QList<QVariantMap> m_records;
};

} // namespace chat
