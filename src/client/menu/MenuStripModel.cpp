/*
 * Serves products to a list view as tiles, taken either from a menu, whose contentList is followed
 * through a notifier and sync(), or from a plain list. On both paths a list that only grew at its
 * end inserts rows, and other changes reset the model. Pictures are asked from the shared store by
 * address, and its loaded() signal is matched back to tiles by that same address.
 */
#include "client/menu/MenuStripModel.h"

#include "client/menu/ThumbnailStore.h"

#include <QImage>
#include <algorithm>

using namespace Qt::StringLiterals;

MenuStripModel::MenuStripModel(ThumbnailStore* pictures, QObject* parent)
    : QAbstractListModel(parent), m_pictures(pictures)
{
    connect(m_pictures, &ThumbnailStore::loaded, this, [this](const QString& url) {
        // Several tiles can share one address, so the search does not stop at the first match.
        for (int i = 0; i < m_products.size(); ++i)
            if (urlOf(m_products[i]->thumbnail) == url)
                Q_EMIT dataChanged(index(i), index(i), {PictureRole});
    });
}

QString MenuStripModel::pictureUrl(const Text& thumbnail)
{
    // Null and "" differ here: data() asks the store for "" but not for null.
    if (thumbnail.isAbsent())
        return {};
    QString url = thumbnail.toString();
    if (url.isEmpty())
        return QString(""_L1);
    // Everything from the first "&w=" is dropped, later parameters too: "p?id=7&w=640&h=360"
    // becomes "p?id=7&w=200".
    const qsizetype at = url.indexOf("&w="_L1);
    if (at >= 0)
        url.truncate(at);
    return url + "&w=200"_L1;
}

QString MenuStripModel::widthUrl(const Text& thumbnail, WidthRule rule)
{
    if (rule == WidthRule::Replace || thumbnail.isAbsent())
        return pictureUrl(thumbnail);
    if (thumbnail.isEmpty())
        return QString(""_L1);
    if (rule == WidthRule::AppendWhenMissing && thumbnail.toString().contains("w="_L1))
        return thumbnail.toString();
    return thumbnail.toString() + "&w=200"_L1;
}

void MenuStripModel::setProducts(const RecordList<Product>& products)
{
    // The notifier goes with the menu; a later sync() without a menu would empty the strip.
    m_menu.reset();
    m_notifier = QPropertyNotifier();
    // Compared in place: a copy of a long list for each appended page costs more than the page.
    if (products.size() > m_products.size() &&
        std::equal(m_products.cbegin(), m_products.cend(), products.cbegin())) {
        beginInsertRows({}, int(m_products.size()), int(products.size()) - 1);
        m_products = products;
        endInsertRows();
        return;
    }
    beginResetModel();
    m_products = products;
    endResetModel();
}

void MenuStripModel::setMenu(const MenuPtr& menu)
{
    if (menu == m_menu)
        return;
    m_menu = menu;
    m_notifier = menu ? menu->contentList.addNotifier([this] { sync(); }) : QPropertyNotifier();
    // Emptied first, so that the new menu's products are never taken for an addition to the old
    // ones.
    beginResetModel();
    m_products.clear();
    endResetModel();
    sync();
}

// Appended entries become new tiles; anything else resets the strip.
void MenuStripModel::sync()
{
    RecordList<Product> now;
    if (m_menu)
        for (const MenuEntry& e : m_menu->contentList.value().value_or(QList<MenuEntry>()))
            if (const auto* p = std::get_if<ProductPtr>(&e); p && *p)
                now.append(*p);
    // The size test must come first, since std::equal reads as many items of the new list as the
    // old one has. Going from 10 products to 20 inserts rows 10 to 19.
    if (now.size() >= m_products.size() &&
        std::equal(m_products.cbegin(), m_products.cend(), now.cbegin())) {
        if (now.size() > m_products.size()) {
            beginInsertRows({}, int(m_products.size()), int(now.size()) - 1);
            m_products = now;
            endInsertRows();
        }
        return;
    }
    beginResetModel();
    m_products = now;
    endResetModel();
}

int MenuStripModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_products.size());
}

QVariant MenuStripModel::data(const QModelIndex& index, int role) const
{
    // value() gives null for a row out of range, including the -1 of an invalid index.
    const ProductPtr p = m_products.value(index.row());
    if (!p)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return p->title.value().toString();
    case Qt::ToolTipRole:
        return p->description.value().toString();
    case ProductRole:
        return QVariant::fromValue(p);
    case UrlRole:
        return urlOf(p->thumbnail);
    case PictureRole: {
        const QString url = urlOf(p->thumbnail);
        return url.isNull() ? QImage() : m_pictures->image(url);
    }
    default:
        return {};
    }
}
