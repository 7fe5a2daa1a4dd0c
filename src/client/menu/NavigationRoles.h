#pragma once

#include "foundation/model/Menu.h"

#include <QJsonArray>

// The navigation roles: menus the server hides, each role an object with menu_id.
namespace NavigationRoles {

// For each role in order, one depth-first search from entries: every list loses at most
// its first menu of that id (its parent's content_total lowered by 1), and the search goes
// on in the other branches. parent is the node that holds entries, or none for the tabs.
void apply(QList<MenuEntry>& entries, const MenuPtr& parent, const QJsonArray& roles);
void apply(RecordList<Menu>& tabs, const QJsonArray& roles);
// The roles of the current edition record.
QJsonArray current();

} // namespace NavigationRoles
