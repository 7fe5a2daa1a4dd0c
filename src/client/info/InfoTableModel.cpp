/*
 * Serves JSON rows and column descriptions as a flat, read-only table. Rows and columns are
 * replaced separately, each within a model reset, and data() joins them by looking up the column's
 * key in the row, so either may be set first.
 */
#include "client/info/InfoTableModel.h"

#include "client/info/InfoValues.h"

void InfoTableModel::setColumns(const QList<InfoTableColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void InfoTableModel::setRows(QList<QJsonObject> rows)
{
    // The reset invalidates persistent indexes and clears a view's selection, so neither survives
    // new rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int InfoTableModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children, so a valid parent counts none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int InfoTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant InfoTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const QJsonObject& row = m_rows.at(index.row());
    // A row without the key yields an undefined value, which displays as empty text.
    const QJsonValue value = row.value(m_columns.at(index.column()).key);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(value);
    case RowRole:
        return row;
    case ValueRole:
        return QVariant::fromValue(value);
    default:
        return {};
    }
}

QString InfoTableModel::displayText(const QJsonValue& value)
{
    if (value.isObject())
        return InfoValues::text(value.toObject().value(QLatin1String("title")));
    return InfoValues::text(value);
}

QVariant InfoTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return m_columns.at(section).title;
}
