/*
 * Feeds the day strip with the dates of the catch-up days; a new set replaces the old one by a
 * model reset.
 */
#include "client/guide/TVodDateModel.h"

void TVodDateModel::setDays(const RecordList<TVod>& days)
{
    beginResetModel();
    m_days = days;
    endResetModel();
}

int TVodDateModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant TVodDateModel::data(const QModelIndex& index, int role) const
{
    const TVodPtr d = day(index.row());
    if (!d || role != Qt::DisplayRole)
        return {};
    return d->tvod_date.toString();
}
