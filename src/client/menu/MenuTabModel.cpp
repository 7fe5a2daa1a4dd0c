/*
 * Serves the menu's tabs to a list view, replaced as a whole by setTabs(). Pictures come from a
 * store the model owns: data() asks for one by address, and the store's loaded() signal leads to a
 * repaint of the tabs with that address.
 */
#include "client/menu/MenuTabModel.h"

#include "client/menu/ThumbnailStore.h"

#include <QImage>

MenuTabModel::MenuTabModel(QObject* parent)
    : QAbstractListModel(parent), m_pictures(new ThumbnailStore(this))
{
    connect(m_pictures, &ThumbnailStore::loaded, this, [this](const QString& url) {
        for (int i = 0; i < m_tabs.size(); ++i)
            if (pictureUrl(m_tabs[i]->thumbnail) == url)
                Q_EMIT dataChanged(index(i), index(i), {PictureRole});
    });
}

void MenuTabModel::setTabs(const RecordList<Menu>& tabs)
{
    beginResetModel();
    m_tabs = tabs;
    endResetModel();
}

int MenuTabModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tabs.size());
}

QString MenuTabModel::pictureUrl(const Text& thumbnail)
{
    const QString url = thumbnail.toString();
    if (url.isEmpty())
        return QString(QLatin1String(""));
    // "p?w=64" is kept as it is, while "p?id=3" becomes "p?id=3&w=200".
    return url.contains(QLatin1String("w=")) ? url : url + QStringLiteral("&w=200");
}

QVariant MenuTabModel::data(const QModelIndex& index, int role) const
{
    const MenuPtr tab = m_tabs.value(index.row());
    if (!tab)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return tab->title.value().toString();
    case MenuRole:
        // A bare pointer that does not keep the record alive, so a reader must not hold it beyond
        // the next setTabs().
        return QVariant::fromValue(static_cast<void*>(tab.get()));
    case UrlRole:
        return pictureUrl(tab->thumbnail);
    case PictureRole:
        return m_pictures->image(pictureUrl(tab->thumbnail));
    default:
        return {};
    }
}
