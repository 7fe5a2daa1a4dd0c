// The menu's loading: the stored copy or a request, the navigation roles, the rebuilds.
#include "client/menu/MenuView.h"

#include "client/menu/MenuSubView.h"
#include "client/menu/MenuTabModel.h"
#include "client/menu/NavigationRoles.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/StringUtil.h"

#include <QListView>
#include <QScrollArea>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QString tr_(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

// Both menu dates go through this one reader: the service's pattern, or the same with
// one-digit parts.
std::optional<QDateTime> menuDate(const QString& text)
{
    if (std::optional<QDateTime> d = StringUtil::getDateFromString(text))
        return d;
    return StringUtil::getDateFromString(text, u"d-M-yyyy H:m:s"_s);
}

} // namespace

void MenuView::fetchMenuList()
{
    if (isRequestingMenu)
        return;
    AppsServices* apps = AppsServices::getInstance();
    UserActivity* user = UserActivity::getInstance();
    const QString serverText = apps->apps ? apps->apps->menuGeneratedDate.value().toString() : QString();
    const std::optional<QDateTime> server = menuDate(serverText);
    const std::optional<QDateTime> stored = menuDate(user->getMenuGeneratedDate());
    const QByteArray storedText = user->getMenuJson();
    if (server && stored && *server == *stored && !storedText.isEmpty()) {
        apps->createMenuFromJson(storedText);
        // A stored menu that builds no tab is no menu: ask the server instead (one empty
        // answer must not hide the menu for this run and the next ones).
        if (apps->menu_count > 0) {
            createMenu();
            addFavMenuTab();
            deferFirstPageCheck();
            return;
        }
    }
    isRequestingMenu = true;
    if (!m_completionSubscribed) {
        m_completionSubscribed = true;
        apps->addEventListener(AppsServices::HTTP_APPS_MENU_COMPLETED, this,
                               &MenuView::onMenuCompleted);
    }
    apps->addEventListener(AppsServices::HTTP_ERROR, this, &MenuView::onMenuFailed);
    FieldMap fields;
    fields.insert(u"menu_id"_s, 0);
    fields.insert(u"menu_type"_s, u"menu"_s);
    apps->getAppsMenuList(fields);
    showNotice(tr_(u"pleasewait"_s), ReminderView::INDETERMINATE);
}

void MenuView::onMenuCompleted(const Event&)
{
    isRequestingMenu = false;
    AppsServices::getInstance()->removeEventListener(AppsServices::HTTP_ERROR, this,
                                                     &MenuView::onMenuFailed);
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (!apps || AppsServices::getInstance()->menu_count == 0 || apps->menuList.value().isEmpty()) {
        showNotice(u"Can not show menu"_s, ReminderView::INDETERMINATE);
        return;
    }
    reminder->setText(QString());
    createMenu();
    addFavMenuTab();
    deferFirstPageCheck();
}

void MenuView::onMenuFailed(const Event&)
{
    AppsServices* apps = AppsServices::getInstance();
    // Only the menu request's own failure speaks here; another request's leaves the menu.
    if (apps->failedOperation != AppsServices::Operation::Menu)
        return;
    apps->removeEventListener(AppsServices::HTTP_ERROR, this, &MenuView::onMenuFailed);
    isRequestingMenu = false;
    showNotice(tr_(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
}

void MenuView::checkNavigationRoles()
{
    if (!m_rolesSubscribed) {
        m_rolesSubscribed = true;
        AppsServices::getInstance()->addEventListener(
            AppsServices::HTTP_APPS_NAVIGATION_ROLES_COMPLETED, this, &MenuView::onRolesCompleted);
    }
    AppsServices::getInstance()->getNavigationRoles();
}

void MenuView::onRolesCompleted(const Event&)
{
    AppsServices::getInstance()->createMenuFromJson(UserActivity::getInstance()->getMenuJson());
    createMenu();
    addFavMenuTab();
}

void MenuView::createMenu()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    menuArray = apps ? apps->menuList.value() : RecordList<Menu>();
    validateMenu(apps ? apps->navigationRoles : QJsonArray());
}

void MenuView::validateMenu(const QJsonArray& roles)
{
    NavigationRoles::apply(menuArray, roles);
    redrawTabs();
}

// The tab list shows menuArray again. The tab selected before stays selected when it is
// still there (by menu id), else the first tab; the content follows without the viewer's
// selection handling.
void MenuView::redrawTabs()
{
    const MenuPtr before = selectedMenu();
    const QString beforeId = before ? before->menu_id.value().toString() : QString();
    m_tabs->setTabs(menuArray);
    int select = menuArray.isEmpty() ? -1 : 0;
    for (int i = 0; i < menuArray.size(); ++i)
        if (!beforeId.isNull() && menuArray[i]->menu_id.value() == beforeId)
            select = i;
    m_lastTab = select;
    if (select >= 0) {
        menuList->setCurrentIndex(m_tabs->index(select));
        subMenuView->setMenu(menuArray[select]);
    } else {
        menuList->clearSelection();
        subMenuView->setMenu(std::make_shared<Menu>());
    }
    QTimer::singleShot(0, this, &MenuView::showLeftRightArrow);
}

void MenuView::deferFirstPageCheck()
{
    const MenuPtr tab = selectedMenu();
    if (!tab || tab->menu_id.value() == FAV_MENU_ID)
        return;
    QTimer::singleShot(0, this, &MenuView::shouldLoadMore);
}

void MenuView::shouldLoadMore()
{
    QWidget* content = scrollerSubMenu->widget();
    if (content && content->sizeHint().height() < scrollerSubMenu->viewport()->height())
        subMenuView->loadMoreContent();
}
