#pragma once

#include "foundation/model/Product.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QProperty>
#include <memory>
#include <optional>
#include <variant>

class Menu;
class RecordReader;
using MenuPtr = std::shared_ptr<Menu>;

// A child of a menu node: a sub-menu or a product.
using MenuEntry = std::variant<MenuPtr, ProductPtr>;

// A node of the server-built navigation tree; its children mix sub-menus and products.
class Menu
{
public:
    // Values of menu_direction.
    static constexpr int MENU_HORIZONTAL = 0;
    static constexpr int MENU_VERTICAL = 1;
    static constexpr int MENU_FULLSCREEN = 2;

    Menu() = default;
    explicit Menu(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Menu(const Menu& other) : Menu(QJsonValue(other.toStored())) {}
    Menu& operator=(const Menu&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> product_id;
    QProperty<Text> parent_menu_id;
    QProperty<Text> menu_id;
    QProperty<Text> menu_type;
    QProperty<Text> title;
    QProperty<Text> thumbnail;
    QProperty<int> order_number;
    QProperty<int> tab_type;
    QProperty<int> channel_type_id;
    QProperty<Text> link;
    QProperty<int> menu_direction;
    QProperty<int> content_total;
    // A list whenever the node was built from something; absent when built from null.
    QProperty<std::optional<QList<MenuEntry>>> contentList;
    // Entries the navigation roles took out of contentList; paging counts them in its
    // offset. Not a server field.
    int hiddenByRoles = 0;

private:
    void readChildren(const RecordReader& r);
};
