#include "client/menu/NavigationRoles.h"

#include "foundation/model/RecordReader.h"
#include "foundation/services/AppsServices.h"

using namespace Qt::StringLiterals;

namespace {

bool isNode(const MenuPtr& m)
{
    return m && m->menu_type.value() == "menu"_L1;
}

void removeFrom(QList<MenuEntry>& entries, const MenuPtr& parent, const QString& id);

// The children of node, searched in place: the record's own list is written back when it
// changed, so every screen holding the node sees the removal.
void searchChildren(const MenuPtr& node, const QString& id)
{
    std::optional<QList<MenuEntry>> children = node->contentList.value();
    if (!children)
        return;
    const qsizetype before = children->size();
    removeFrom(*children, node, id);
    bool changed = children->size() != before;
    // Nested removals change deeper records themselves; only this list is written here.
    if (changed)
        node->contentList = std::move(children);
}

void removeFrom(QList<MenuEntry>& entries, const MenuPtr& parent, const QString& id)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto* menu = std::get_if<MenuPtr>(&entries[i]);
        if (!menu || !isNode(*menu))
            continue;
        if ((*menu)->menu_id.value() == id) {
            entries.removeAt(i);
            if (parent) {
                parent->content_total = parent->content_total - 1;
                ++parent->hiddenByRoles;
            }
            return; // one per list and role
        }
        searchChildren(*menu, id);
    }
}

QString roleId(const QJsonValue& role)
{
    return RecordReader::toText(role.toObject().value("menu_id"_L1)).toString();
}

} // namespace

void NavigationRoles::apply(QList<MenuEntry>& entries, const MenuPtr& parent,
                            const QJsonArray& roles)
{
    for (const QJsonValue& role : roles) {
        const QString id = roleId(role);
        if (!id.isNull())
            removeFrom(entries, parent, id);
    }
}

void NavigationRoles::apply(RecordList<Menu>& tabs, const QJsonArray& roles)
{
    QList<MenuEntry> entries;
    for (const MenuPtr& tab : tabs)
        entries.append(tab);
    apply(entries, nullptr, roles);
    RecordList<Menu> kept;
    for (const MenuEntry& e : entries)
        kept.append(std::get<MenuPtr>(e));
    tabs = kept;
}

QJsonArray NavigationRoles::current()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    return apps ? apps->navigationRoles : QJsonArray();
}
