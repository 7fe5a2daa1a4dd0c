#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/event/Event.h"
#include "foundation/model/Menu.h"

#include <QJsonArray>
#include <QPointer>
#include <optional>

class EcommerceView;
class MainView;
class MenuSubView;
class MenuTabModel;
class ProductServices;
class QLabel;
class QListView;
class QScrollArea;
class ReminderView;

// The navigation menu panel: the server menu's tabs over the selected tab's tree of
// sub-menus and products, the favourites tab and the special tabs.
class MenuView : public PanelFrame
{
    Q_OBJECT
public:
    static inline const QString FAV_MENU_ID = QStringLiteral("-1");
    static constexpr int FAV_MENU_IDX = 0;
    static constexpr int MENU_COUNT_MINIMUM = 5;

    explicit MenuView(QWidget* parent = nullptr);
    ~MenuView() override;

    // The tabs shown; a new list at every build.
    RecordList<Menu> menuArray;
    // The live tab's server entries, taken at its first selection and kept for the view's life.
    std::optional<QList<MenuEntry>> menuExisting;
    bool isRequestingMenu = false;

    // Loading (MenuViewLoad.cpp).
    // Builds the tabs from the stored menu while its date is unchanged, else fetches it.
    void fetchMenuList();
    // Fetches the navigation roles again and rebuilds the tabs with them.
    void checkNavigationRoles();
    // Removes the menus that the roles hide (each an object with menu_id).
    void validateMenu(const QJsonArray& roles);

    // Favourites (MenuViewFavourites.cpp).
    // Adds the favourites tab for a signed-in customer, drops it otherwise.
    void addFavMenuTab();
    bool isProductExistInFav(const ProductPtr& product) const;
    void onBtnAddFav(const ProductPtr& item);
    void onBtnRemoveFav(const ProductPtr& item);

    // Tabs (MenuViewTabs.cpp).
    // The tab the viewer chose: what it shows and what it asks for.
    void selectTab(int index);
    int selectedTab() const;
    MenuPtr selectedMenu() const;
    // The address a tab with a link opens; the query values come from the position.
    static QString linkAddress(const QString& link, double longitude, double latitude,
                               const QString& lastLongitude, const QString& lastLatitude);
    void leftArrowClicked();
    void rightArrowClicked();
    void showLeftRightArrow();

    // Calls from the entries.
    void showSchedule(const ProductPtr& item);
    void showVideoList(const MenuPtr& node);
    void ensureVisible(QWidget* element);
    static MainView* mainView();

    QWidget* groupHeader;
    QLabel* leftArrow;
    QListView* menuList;
    QLabel* rightArrow;
    QScrollArea* scrollerSubMenu;
    MenuSubView* subMenuView;
    EcommerceView* ecommerceView;
    ReminderView* reminder;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenu();
    void redrawTabs();
    void deferFirstPageCheck();
    void shouldLoadMore();
    void onMenuCompleted(const Event& event);
    void onMenuFailed(const Event& event);
    void onRolesCompleted(const Event& event);
    void onFavListCompleted(const Event& event);
    void menuListChangeHandler(int index);
    void menuListClickHandler(int index);
    void selectTirsa(const MenuPtr& tab);
    void selectLive(const MenuPtr& tab);
    void openLink(const MenuPtr& tab);
    void showSubMenu(bool subMenu);
    void scrollTabs(int direction);
    bool mayEditFavourites(const ProductPtr& item);
    void favouriteRequest(const ProductPtr& item, bool add, const std::function<void()>& undo);
    MenuPtr favouriteTab() const;
    void showNotice(const QString& text, int timeOut);

    MenuTabModel* m_tabs;
    MenuPtr m_favTab; // the tab the favourites answer fills
    QPointer<ProductServices> m_liveService;
    bool m_rolesSubscribed = false;
    bool m_completionSubscribed = false;
    int m_lastTab = -1;
};
