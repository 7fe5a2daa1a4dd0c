/*
 * Serves the guide's entries to a view, one row each. A new list replaces the old one in a model
 * reset, and pictures come from the thumbnail store when the view asks for them; once the store
 * reports a load, the view is told to ask again.
 */
#include "client/guide/ScheduleEntryModel.h"

#include "client/menu/MenuTabModel.h"
#include "client/menu/ThumbnailStore.h"

#include <QImage>

ScheduleEntryModel::ScheduleEntryModel(ThumbnailStore* pictures, QObject* parent)
    : QAbstractListModel(parent), m_pictures(pictures)
{
    if (m_pictures)
        connect(m_pictures, &ThumbnailStore::loaded, this, [this] {
            // The whole list is refreshed, as the handler does not look at which picture arrived.
            // An empty list has no first or last row to name.
            if (!m_entries.isEmpty())
                Q_EMIT dataChanged(index(0), index(int(m_entries.size()) - 1), {PictureRole});
        });
}

void ScheduleEntryModel::setEntries(const RecordList<Schedule>& entries)
{
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

int ScheduleEntryModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: entries have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ScheduleEntryModel::data(const QModelIndex& index, int role) const
{
    const SchedulePtr e = entry(index.row());
    if (!e)
        return {};
    switch (role) {
    case Qt::DisplayRole: return e->program_name.value().toString();
    case StartTimeRole: return e->start_time_text.value().toString();
    case OnAirRole: return e->isnow.value() == 1;
    case UrlRole: return MenuTabModel::pictureUrl(e->thumbnail.value());
    case PictureRole: {
        const QString url = MenuTabModel::pictureUrl(e->thumbnail.value());
        return m_pictures && !url.isEmpty() ? m_pictures->image(url) : QImage();
    }
    default: return {};
    }
}
