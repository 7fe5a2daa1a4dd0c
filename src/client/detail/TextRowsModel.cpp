/*
 * Serves a flat list of text rows to a view; setRows() replaces them all inside a model reset, so
 * attached views drop their old indexes.
 */
#include "client/detail/TextRowsModel.h"

void TextRowsModel::setRows(const QList<Row>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int TextRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // A row with fewer texts gives an empty string here, not an error.
        return row.texts.value(0);
    case SecondRole:
        return row.texts.value(1);
    case ThirdRole:
        return row.texts.value(2);
    case MarkedRole:
        return row.marked;
    default:
        return {};
    }
}
