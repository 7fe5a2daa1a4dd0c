// The tab bar: a tab's selection by the viewer, the special tabs, link tabs and the arrows.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/ItemMenuTabRenderer.h"
#include "client/menu/MenuSubView.h"
#include "client/menu/MenuTabModel.h"
#include "client/menu/MenuView.h"
#include "client/shop/EcommerceView.h"
#include "client/views/ReminderView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/util/ScreenUtil.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

QString tr_(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

// The answer's products, each a live item ("status" 1) so the controller plays it live
// unless its type routes it elsewhere.
QList<MenuEntry> liveProducts(const QJsonValue& response)
{
    // A response that is not an object, or has no product_list array, gives an empty list, since
    // Qt's JSON conversions fall back to empty values.
    QList<MenuEntry> out;
    for (const QJsonValue& v : response.toObject().value("product_list"_L1).toArray()) {
        auto p = std::make_shared<Product>(v);
        p->status = 1;
        out.append(p);
    }
    return out;
}

// The total is taken from the joined list instead of being counted up, so the two agree whatever
// the total was before.
void append(const MenuPtr& tab, const QList<MenuEntry>& entries)
{
    QList<MenuEntry> list = tab->contentList.value().value_or(QList<MenuEntry>());
    list.append(entries);
    tab->content_total = int(list.size());
    tab->contentList = std::optional<QList<MenuEntry>>(std::move(list));
}

// A number as the address carries it: plain decimals, never an exponent.
QString plain(double v)
{
    // Eight decimals, then trailing zeros and a bare point are cut: 1.5 goes from "1.50000000" to
    // "1.5", and 5 from "5.00000000" to "5". A tiny negative value ends as "-0", which the last
    // line turns into "0".
    QString s = QString::number(v, 'f', 8);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == "-0"_L1 ? u"0"_s : s;
}

bool numeric(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

} // namespace

// Reads the view's own record, not the list widget's current index, which selectTab moves before
// the change is handled. It is -1 when there are no tabs.
int MenuView::selectedTab() const
{
    return m_lastTab;
}

MenuPtr MenuView::selectedMenu() const
{
    return menuArray.value(m_lastTab);
}

void MenuView::selectTab(int index)
{
    if (index < 0 || index >= menuArray.size())
        return;
    menuList->setCurrentIndex(m_tabs->index(index));
    // Content is handled only when the tab changes, the link at every choice: choosing the current
    // link tab again reopens its page without reloading its entries.
    if (index != m_lastTab)
        menuListChangeHandler(index);
    menuListClickHandler(index);
}

void MenuView::showSubMenu(bool subMenu)
{
    // The shop view and the sub-menu area take turns; the hidden shop view is also taken out of
    // the layout.
    MainView::setIncludeInLayout(ecommerceView, !subMenu);
    ecommerceView->setVisible(!subMenu);
    scrollerSubMenu->setVisible(subMenu);
}

void MenuView::menuListChangeHandler(int index)
{
    // Recorded before the early returns, so selectedMenu() is right for the special tabs too and
    // choosing the same tab again is not seen as a change.
    m_lastTab = index;
    const MenuPtr tab = menuArray.value(index);
    if (!tab)
        return;
    const QString id = tab->menu_id.value().toString();
    if (id == "ecommerce_demo"_L1) {
        showSubMenu(false);
        return;
    }
    showSubMenu(true);
    // selectTirsa empties the list first, so the sub-menu starts blank and is filled by the
    // answer. No further page is asked for.
    if (id == "tirsa"_L1) {
        selectTirsa(tab);
        subMenuView->setMenu(tab);
        return;
    }
    const bool live = tab->tab_type == 2;
    if (live)
        selectLive(tab);
    subMenuView->setMenu(tab);
    if (id == "fids"_L1)
        return;
    scrollerSubMenu->verticalScrollBar()->setValue(0);
    // Delayed to the next event loop pass because shouldLoadMore compares the content's height
    // with the viewport, and the content has only just been set. The favourites tab is left out,
    // as its entries come from the favourites list.
    if (id != FAV_MENU_ID)
        QTimer::singleShot(0, this, &MenuView::shouldLoadMore);
}

void MenuView::selectTirsa(const MenuPtr& tab)
{
    showNotice(tr_(u"pleasewait"_s), ReminderView::INDETERMINATE);
    ProductServices* service = ProductServices::getInstance();
    // Both subscriptions end at the first of the two events.
    auto handles = std::make_shared<QList<EventDispatcher::Handle>>();
    // The handles are shared because both handlers need the full list, which is complete only
    // after the second subscription. If one stayed on this shared service, the next answer would
    // be appended twice.
    const auto end = [service, handles] {
        for (EventDispatcher::Handle h : *handles)
            service->removeEventListener(h);
        handles->clear();
    };
    *handles << service->addEventListener(
        ProductServices::TIRSA_LIST_COMPLETED,
        [this, tab, end](const Event& e) {
            end();
            reminder->setText(QString());
            if (const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e))
                append(tab, liveProducts(answer->response));
        },
        this);
    *handles << service->addEventListener(
        ProductServices::HTTP_ERROR,
        [this, end](const Event&) {
            end();
            reminder->setText(QString());
        },
        this);
    // Emptied at each selection, since the answer is appended and would otherwise pile up on the
    // previous one.
    tab->content_total = 0;
    tab->contentList = std::optional<QList<MenuEntry>>(QList<MenuEntry>());
    service->getTirsaList();
}

void MenuView::selectLive(const MenuPtr& tab)
{
    // A service of its own: only this request's answer reaches the tab.
    delete m_liveService;
    auto* service = new ProductServices(this);
    // The guarded pointer becomes null once deleteLater has removed the service, so the delete at
    // the next selection acts only on a request still pending.
    m_liveService = service;
    service->addEventListener(
        ProductServices::TIRSA_LIST_COMPLETED,
        [this, tab, service](const Event& e) {
            reminder->setText(QString());
            if (const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e))
                append(tab, liveProducts(answer->response));
            service->deleteLater();
        },
        this);
    service->addEventListener(
        ProductServices::HTTP_ERROR,
        [this, service](const Event&) {
            reminder->setText(QString());
            service->deleteLater();
        },
        this);
    service->getTirsaList();
    if (!menuExisting)
        menuExisting = tab->contentList.value().value_or(QList<MenuEntry>());
    // Each selection starts again from the server entries. With 3 of them and an answer of 4
    // products the tab shows 7; selecting it again goes back to 3 and then to 7, not 11.
    tab->content_total = int(menuExisting->size());
    tab->contentList = std::optional<QList<MenuEntry>>(*menuExisting);
}

void MenuView::menuListClickHandler(int index)
{
    const MenuPtr tab = menuArray.value(index);
    if (!tab || tab->link.value().isEmpty())
        return;
    GeolocationServices* geo = GeolocationServices::getInstance();
    MainView* view = mainView();
    MainController* controller = view ? view->controller() : nullptr;
    if (!controller)
        return;
    // Built once, with the position known at this moment; the alert's callback below opens this
    // same address. An empty result means that the link was refused.
    const QString address =
        linkAddress(tab->link.value(), geo->longitude, geo->latitude, controller->lastLongitude,
                    controller->lastLatitude);
    if (address.isEmpty())
        return;
    const QString title = tab->title.value().toString();
    const bool sensor = geo->mode() != GeolocationServices::Mode::NoSensor;
    // With positioning muted, the viewer is first asked to turn it on and the page opens from the
    // alert's callback. The guarded pointer covers a controller destroyed in the meantime.
    if (sensor && geo->isMuted()) {
        QPointer<MainController> c = controller;
        controller->showAlert(tr_(u"pleaseturnongps"_s), true, {}, {}, false, [c, title, address] {
            if (c)
                c->openWebView(title, address, {}, false);
        });
        return;
    }
    // Zero for both coordinates is taken as no position yet, so positioning is started, but the
    // page does not wait for it.
    if (ScreenUtil::isDevice() && geo->longitude == 0 && geo->latitude == 0)
        geo->startGeoTag();
    controller->openWebView(title, address, {}, false);
}

QString MenuView::linkAddress(const QString& link, double longitude, double latitude,
                              const QString& lastLongitude, const QString& lastLatitude)
{
    QUrl url(link);
    const QString scheme = url.scheme().toLower();
    // Only http and https links with a host pass; a file link, for instance, returns an empty
    // string and nothing is opened.
    if (!url.isValid() || (scheme != "http"_L1 && scheme != "https"_L1) || url.host().isEmpty())
        return {};
    // Starts from the link's own query, so its parameters stay in front. With query id=7, position
    // 1.5 and -2 and no last position, the result is
    // id=7&longitude=1.5&latitude=-2&last_longitude=0&last_latitude=0.
    QUrlQuery query(url);
    query.addQueryItem(u"longitude"_s, plain(longitude));
    query.addQueryItem(u"latitude"_s, plain(latitude));
    // The browser's last position goes only as a number.
    query.addQueryItem(u"last_longitude"_s, numeric(lastLongitude) ? lastLongitude : u"0"_s);
    query.addQueryItem(u"last_latitude"_s, numeric(lastLatitude) ? lastLatitude : u"0"_s);
    url.setQuery(query.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

void MenuView::showLeftRightArrow()
{
    QScrollBar* bar = menuList->horizontalScrollBar();
    const bool canLeft = bar->value() > bar->minimum();
    const bool canRight = bar->value() < bar->maximum();
    // Both arrows show as soon as the tabs overflow in either direction, and the one with nowhere
    // to go is dimmed. When all tabs fit, the range is empty and both are hidden.
    const bool shown = m_tabs->rowCount() > 0 && (canLeft || canRight);
    leftArrow->setVisible(shown);
    rightArrow->setVisible(shown);
    leftArrow->setProperty("opacity", canLeft ? 1.0 : 0.7);
    rightArrow->setProperty("opacity", canRight ? 1.0 : 0.7);
    const auto style = [](double opacity) {
        // The alpha is written on a 0 to 255 scale: 1.0 gives 255 and 0.7 gives 178.
        return u"color: rgba(255,255,255,%1);"_s.arg(int(opacity * 255));
    };
    leftArrow->setStyleSheet(style(canLeft ? 1.0 : 0.7));
    rightArrow->setStyleSheet(style(canRight ? 1.0 : 0.7));
}

void MenuView::scrollTabs(int direction)
{
    QScrollBar* bar = menuList->horizontalScrollBar();
    const int tab = menuList->gridSize().isValid() ? menuList->gridSize().width()
                                                   : ItemMenuTabRenderer::TAB_WIDTH;
    // Moves by one tab width. The scroll bar keeps the value within its range, so a click at
    // either end needs no check.
    bar->setValue(bar->value() + direction * tab);
}

void MenuView::leftArrowClicked()
{
    scrollTabs(-1);
}

void MenuView::rightArrowClicked()
{
    scrollTabs(1);
}
