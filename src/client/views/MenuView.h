#pragma once

#include "client/components/PanelFrame.h"

#include <QJsonArray>

// The navigation menu panel: the server menu's tabs and the favourites tab.
class MenuView : public PanelFrame
{
    Q_OBJECT
public:
    explicit MenuView(QWidget* parent = nullptr);

    // Builds the tabs from the stored menu while its date is unchanged, else fetches it.
    void fetchMenuList();
    // Rebuilds only the favourites tab.
    void addFavMenuTab();
    // Fetches the navigation roles again and rebuilds the tabs with them.
    void checkNavigationRoles();
    // Removes the menus that the roles hide (each an object with menu_id).
    void validateMenu(const QJsonArray& roles);
};
