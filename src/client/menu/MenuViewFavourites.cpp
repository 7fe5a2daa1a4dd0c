// The favourites tab: made for a signed-in customer, filled once, edited locally at once.
#include "client/menu/MenuView.h"

#include "client/views/ReminderView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/RecordReader.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/Config.h"
#include "foundation/services/ProductServices.h"
#include "foundation/user/UserActivity.h"

using namespace Qt::StringLiterals;

namespace {

bool signedIn()
{
    return UserActivity::getInstance()->getCustomer() != nullptr;
}

QString tr_(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

// The list is copied, changed and assigned back as a whole, and content_total moves with it. A
// negative position appends; a larger one is capped at the end, so position 5 in a list that now
// holds 3 entries inserts at 3.
void addEntry(const MenuPtr& tab, const ProductPtr& product, qsizetype at = -1)
{
    QList<MenuEntry> entries = tab->contentList.value().value_or(QList<MenuEntry>());
    entries.insert(at < 0 ? entries.size() : qMin(at, entries.size()), product);
    tab->contentList = std::optional<QList<MenuEntry>>(std::move(entries));
    tab->content_total = tab->content_total + 1;
}

// Matches the same product object, not an equal product_id: the entry holds a shared pointer and
// pointers compare by identity. When nothing matches, list and total stay as they are.
bool removeEntry(const MenuPtr& tab, const ProductPtr& product)
{
    QList<MenuEntry> entries = tab->contentList.value().value_or(QList<MenuEntry>());
    if (!entries.removeOne(MenuEntry(product)))
        return false;
    tab->contentList = std::optional<QList<MenuEntry>>(std::move(entries));
    tab->content_total = tab->content_total - 1;
    return true;
}

} // namespace

// The tab counts as favourites only when it is first and carries FAV_MENU_ID, so null means that
// the present menu has no favourites tab.
MenuPtr MenuView::favouriteTab() const
{
    const MenuPtr tab = menuArray.value(FAV_MENU_IDX);
    return tab && tab->menu_id.value() == FAV_MENU_ID ? tab : nullptr;
}

void MenuView::addFavMenuTab()
{
    if (!signedIn()) {
        // Rebuilding menuArray from the service's menu is what drops the tab, since it exists only
        // in this view's array. createMenu also redraws, so only the other branch has to.
        if (favouriteTab())
            createMenu();
        else
            redrawTabs();
        return;
    }
    if (favouriteTab()) {
        redrawTabs();
        return;
    }
    // Must come before the insert: it replaces menuArray and applies the navigation roles, so a
    // tab inserted earlier would be lost.
    createMenu();
    m_favTab = std::make_shared<Menu>(QJsonObject{
        {u"menu_id"_s, FAV_MENU_ID},
        {u"parent_menu_id"_s, u"0"_s},
        {u"menu_type"_s, u"menu"_s},
        {u"title"_s, u"Favorite"_s},
        {u"thumbnail"_s, Config::THUMBNAILS_FAV},
        {u"menu_total"_s, 0},
        {u"menu_list"_s, QJsonArray()},
    });
    menuArray.insert(FAV_MENU_IDX, m_favTab);
    // This product goes in before the list is requested, so it stands first and the customer's
    // favourites follow it. The service's own object is used here, not a copy.
    if (const ProductPtr info = AppsServices::getInstance()->prodInfoPenting) {
        info->parent_menu_id = Text(FAV_MENU_ID);
        addEntry(m_favTab, info);
    }
    ProductServices* service = ProductServices::getInstance();
    service->addEventListener(ProductServices::FAV_LIST_COMPLETED, this,
                              &MenuView::onFavListCompleted);
    service->getFavoriteList();
    // createMenu has already redrawn, but without the inserted tab, so the tabs are set once more.
    redrawTabs();
}

void MenuView::onFavListCompleted(const Event&)
{
    ProductServices* service = ProductServices::getInstance();
    // One answer per built tab: left subscribed, a later favourites answer would append the whole
    // list to the tab a second time.
    service->removeEventListener(ProductServices::FAV_LIST_COMPLETED, this,
                                 &MenuView::onFavListCompleted);
    if (!m_favTab)
        return;
    for (const ProductPtr& p : service->favList.value()) {
        p->parent_menu_id = Text(FAV_MENU_ID);
        addEntry(m_favTab, p);
    }
}

// Compares product_id as text, so the copy made by onBtnAddFav is found from the original product.
// False for a null product, a signed-out viewer or a menu without the tab.
bool MenuView::isProductExistInFav(const ProductPtr& product) const
{
    const MenuPtr tab = favouriteTab();
    if (!product || !signedIn() || !tab)
        return false;
    for (const MenuEntry& e : tab->contentList.value().value_or(QList<MenuEntry>()))
        if (const auto* p = std::get_if<ProductPtr>(&e);
            p && *p && (*p)->product_id.value().toString() == product->product_id.value().toString())
            return true;
    return false;
}

// Favourites are the signed-in customer's: anyone else is asked to sign in, and nothing is sent.
bool MenuView::mayEditFavourites(const ProductPtr& item)
{
    if (!item)
        return false;
    if (!signedIn()) {
        showNotice(tr_(u"pleaselogin"_s), ReminderView::TIMEOUT_DEFAULT);
        return false;
    }
    return true;
}

void MenuView::onBtnAddFav(const ProductPtr& item)
{
    if (!mayEditFavourites(item))
        return;
    const MenuPtr tab = favouriteTab();
    ProductPtr copy;
    if (tab) {
        // A copy, because parent_menu_id is changed to the favourites tab and the item itself may
        // still be listed under its own menu.
        copy = std::make_shared<Product>(*item);
        copy->parent_menu_id = Text(FAV_MENU_ID);
        const QList<MenuEntry> entries = tab->contentList.value().value_or(QList<MenuEntry>());
        const ProductPtr first = entries.isEmpty() ? nullptr
                                 : std::holds_alternative<ProductPtr>(entries.first())
                                     ? std::get<ProductPtr>(entries.first())
                                     : nullptr;
        // New favourites go to the top, but below a leading info product: adding B to [info, A]
        // gives [info, B, A], while adding it to [A] gives [B, A].
        const bool infoFirst =
            first && first->channel_type_id == ChannelServices::CHANNEL_INFO_TYPE_ID;
        addEntry(tab, copy, infoFirst ? 1 : 0);
    }
    // The undo holds the tab and the copy themselves, so it removes exactly this entry even if the
    // menu was rebuilt before the answer. Without a tab the request is still sent and there is
    // nothing to undo.
    favouriteRequest(item, true, [tab, copy] {
        if (tab && copy)
            removeEntry(tab, copy);
    });
}

void MenuView::onBtnRemoveFav(const ProductPtr& item)
{
    if (!mayEditFavourites(item))
        return;
    const MenuPtr tab = favouriteTab();
    qsizetype at = -1;
    if (tab) {
        // The position is kept so that a failed removal puts the item back where it was. It stays
        // -1 when this very object is not in the tab; then the request goes out alone and the undo
        // does nothing.
        at = tab->contentList.value().value_or(QList<MenuEntry>()).indexOf(MenuEntry(item));
        if (at >= 0)
            removeEntry(tab, item);
    }
    favouriteRequest(item, false, [tab, item, at] {
        if (tab && at >= 0)
            addEntry(tab, item, at);
    });
}

// The save or remove on a service of its own, so only its own answer counts: a refusal or
// a failure puts the local change back and says so.
void MenuView::favouriteRequest(const ProductPtr& item, bool add, const std::function<void()>& undo)
{
    auto* service = new ProductServices(this);
    const auto failed = [this, service, undo] {
        undo();
        showNotice(tr_(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
        service->deleteLater();
    };
    service->addEventListener(
        add ? ProductServices::ADD_FAV_COMPLETED : ProductServices::REMOVE_FAV_COMPLETED,
        [service, failed](const Event& e) {
            const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
            // Only rcode 1 is success. An event of another type, or an answer without a usable
            // code, ends in the failure path.
            const int rcode =
                answer ? RecordReader::toInt(answer->response.toObject().value("rcode"_L1)) : 0;
            if (rcode == 1)
                service->deleteLater();
            else
                failed();
        },
        this);
    // Ends like a refusal. The service is released with deleteLater because these handlers run
    // while it is still dispatching its event.
    service->addEventListener(ProductServices::HTTP_ERROR, [failed](const Event&) { failed(); },
                              this);
    FieldMap fields;
    fields.insert(u"product_id"_s, item->product_id.value().toString());
    if (add)
        service->addFavorite(fields);
    else
        service->removeFavorite(fields);
}
