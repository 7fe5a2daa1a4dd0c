#include "client/views/MenuView.h"

MenuView::MenuView(QWidget* parent) : PanelFrame(parent)
{
    hide();
}

void MenuView::fetchMenuList() {}

void MenuView::addFavMenuTab() {}

void MenuView::checkNavigationRoles() {}

void MenuView::validateMenu(const QJsonArray&) {}
