#pragma once

#include "foundation/model/Menu.h"

#include <QAbstractListModel>
#include <QPropertyNotifier>

class ThumbnailStore;

// The strip of one full-screen row: the entries of the row's menu, followed as pages are
// appended to it. Pictures come from a store shared by the page.
class MenuStripModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        ProductRole = Qt::UserRole + 1,
        PictureRole,
        UrlRole
    };

    explicit MenuStripModel(ThumbnailStore* pictures, QObject* parent = nullptr);

    // The products of the menu's entries (sub-menus in it are not tiles).
    void setMenu(const MenuPtr& menu);
    // A plain list of products, for lists that hold no menu.
    void setProducts(const RecordList<Product>& products);
    // How a tile's picture address gets its width of 200.
    enum class WidthRule
    {
        Replace,         // cut at its first "&w=", then "&w=200"
        AppendAlways,    // "&w=200" after any width it holds
        AppendWhenMissing // "&w=200" only when it holds no "w="
    };
    void setWidthRule(WidthRule rule) { m_rule = rule; }
    // Addresses get "&w=200" after any width they hold, rather than in its place.
    void setAlwaysAppendWidth(bool on) { m_rule = on ? WidthRule::AppendAlways : WidthRule::Replace; }
    MenuPtr menu() const { return m_menu; }
    const RecordList<Product>& products() const { return m_products; }
    ProductPtr product(int row) const { return m_products.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // A tile's picture address: cut at its first "&w=", then "&w=200"; "" for the placeholder,
    // null for none.
    static QString pictureUrl(const Text& thumbnail);
    QString urlOf(const Text& thumbnail) const { return widthUrl(thumbnail, m_rule); }
    // The address under a rule; "" for the placeholder, null for none.
    static QString widthUrl(const Text& thumbnail, WidthRule rule);

private:
    void sync();

    MenuPtr m_menu;
    RecordList<Product> m_products;
    QPropertyNotifier m_notifier;
    ThumbnailStore* m_pictures;
    WidthRule m_rule = WidthRule::Replace;
};
