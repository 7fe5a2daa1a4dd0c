#include "foundation/model/Menu.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Menu::Menu(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(product_id, "product_id"_L1);
    r.text(parent_menu_id, "parent_menu_id"_L1);
    r.text(menu_id, "menu_id"_L1);
    r.text(menu_type, "menu_type"_L1);
    r.text(title, "title"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.integer(order_number, "order_number"_L1);
    r.integer(tab_type, "tab_type"_L1);
    r.integer(channel_type_id, "channel_type_id"_L1);
    r.text(link, "link"_L1);
    r.integer(menu_direction, "menu_direction"_L1);
    if (!r.isNull())
        readChildren(r);
}

// Two forms, chosen by the presence of "product_total" and "product_list": with both,
// the sub-menus of "menu_list" then the products, kept only when the totals add up to
// more than 0; otherwise "menu_list" alone, split by its elements' menu_type.
void Menu::readChildren(const RecordReader& r)
{
    QList<MenuEntry> children;
    const QJsonArray menus = r.member("menu_list"_L1).toArray();
    if (r.has("product_total"_L1) && r.has("product_list"_L1)) {
        const qint64 total = qint64(RecordReader::toInt(r.member("menu_total"_L1))) +
                             RecordReader::toInt(r.member("product_total"_L1));
        content_total.setValueBypassingBindings(RecordReader::wrapToInt(double(total)));
        if (total > 0) {
            const QJsonArray products = r.member("product_list"_L1).toArray();
            children.reserve(menus.size() + products.size());
            for (qsizetype i = 0, n = menus.size(); i < n; ++i)
                if (MenuPtr m = RecordReader::build<Menu>(menus.at(i)))
                    children.append(std::move(m));
            for (qsizetype i = 0, n = products.size(); i < n; ++i)
                children.append(std::make_shared<Product>(products.at(i)));
        }
    } else {
        content_total.setValueBypassingBindings(RecordReader::toInt(r.member("menu_total"_L1)));
        children.reserve(menus.size());
        for (qsizetype i = 0, n = menus.size(); i < n; ++i) {
            const QJsonValue e = menus.at(i);
            if (e.isNull())
                continue; // nothing to show; a product built from nothing would be a blank row
            if (e.toObject().value("menu_type"_L1) == "menu"_L1) {
                if (MenuPtr m = RecordReader::build<Menu>(e))
                    children.append(std::move(m));
            } else {
                children.append(std::make_shared<Product>(e));
            }
        }
    }
    contentList.setValueBypassingBindings(std::move(children));
}

QJsonObject Menu::toStored() const
{
    return RecordWriter()
        .put("product_id"_L1, product_id)
        .put("parent_menu_id"_L1, parent_menu_id)
        .put("menu_id"_L1, menu_id)
        .put("menu_type"_L1, menu_type)
        .put("title"_L1, title)
        .put("thumbnail"_L1, thumbnail)
        .put("order_number"_L1, order_number)
        .put("tab_type"_L1, tab_type)
        .put("channel_type_id"_L1, channel_type_id)
        .put("link"_L1, link)
        .put("menu_direction"_L1, menu_direction)
        .put("content_total"_L1, content_total)
        .put("contentList"_L1, contentList)
        .object();
}
