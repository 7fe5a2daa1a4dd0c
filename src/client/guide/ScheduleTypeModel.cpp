/*
 * Serves the tabs' names and icons to the tab bar. Icon addresses are worked out on request from
 * the thumbnail and the edition's icon size; the pictures come from the store passed in, whose
 * loaded signal makes the views ask again.
 */
#include "client/guide/ScheduleTypeModel.h"

#include "client/menu/ThumbnailStore.h"
#include "foundation/services/AppsServices.h"

#include <QImage>
#include <cmath>

ScheduleTypeModel::ScheduleTypeModel(ThumbnailStore* pictures, QObject* parent)
    : QAbstractListModel(parent), m_pictures(pictures)
{
    // The handler does not look at which picture arrived, so the icons of all rows are refreshed;
    // without rows there is no valid range to report.
    connect(m_pictures, &ThumbnailStore::loaded, this, [this] {
        if (!m_types.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_types.size()) - 1), {PictureRole});
    });
}

void ScheduleTypeModel::setTypes(const RecordList<ScheduleType>& types)
{
    beginResetModel();
    m_types = types;
    endResetModel();
}

int ScheduleTypeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_types.size());
}

int ScheduleTypeModel::iconSize()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    return apps ? apps->icon_size.value() : 0;
}

// The tabs that ScheduleList builds already carry "w=" and so keep their own width.
QString ScheduleTypeModel::iconUrl(const Text& thumbnail, int iconSize)
{
    const QString url = thumbnail.toString();
    if (url.isEmpty())
        return QString(QLatin1String(""));
    if (url.contains(QLatin1String("w=")))
        return url;
    // A width parameter is a whole number: an odd size rounds up (45 gives 68).
    const long width = std::lround(iconSize * 1.5);
    return url + QStringLiteral("&w=") + QString::number(width);
}

QVariant ScheduleTypeModel::data(const QModelIndex& index, int role) const
{
    const ScheduleTypePtr t = type(index.row());
    if (!t)
        return {};
    switch (role) {
    case Qt::DisplayRole: return t->schedule_type_name.value().toString();
    case UrlRole: return iconUrl(t->thumbnail.value(), iconSize());
    case PictureRole: {
        const QString url = iconUrl(t->thumbnail.value(), iconSize());
        // The store is not asked for an empty address.
        return url.isEmpty() ? QImage() : m_pictures->image(url);
    }
    default: return {};
    }
}
