// The server-built menu and the navigation roles of AppsServices.
#include "foundation/user/UserActivity.h"
#include "foundation/model/RecordReader.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/Config.h"
#include "foundation/util/ParallelWork.h"
#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <algorithm>

using namespace Qt::StringLiterals;

void AppsServices::getAppsMenuList(const FieldMap& fields)
{
    menu_count = 0;
    HttpUtil::getInstance()->sendHttpRequest(
        QUrl(Config::BASE_PATH + "menu/navigation_list"_L1), fields, this,
        [this](const QByteArray& body) { onMenuAnswer(body); },
        [this](const HttpFailure& failure) { onFailure(failure, Operation::Menu); });
}

void AppsServices::onMenuAnswer(const QByteArray& body)
{
    // A menu answer runs to megabytes: it is decoded once, and traced from the decoding.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    QJsonValue answer;
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        answer = doc.object();
        Trace::traceAnswer(answer, body.size());
    } else {
        Trace::traceAnswer(body);
        answer = HttpUtil::responseJSON(body);
    }
    BuiltMenu built = buildMenu(answer);
    // Only a menu that builds tabs replaces the stored one: a broken answer must not take
    // away the last good menu.
    if (built.serverTabs > 0)
        UserActivity::getInstance()->saveMenuJson(body);
    else
        qCWarning(lcTrace) << "the menu answer builds no tab: the stored menu stays";
    installMenu(std::move(built));

    // Each tab searched on its own, side by side; the first tab's find wins, as in one
    // search of them all in order.
    const RecordList<Menu> tabs = apps ? apps->menuList.value() : RecordList<Menu>();
    QList<ProductPtr> found(tabs.size());
    ParallelWork::forEach(tabs.size(), [&tabs, &found](qsizetype i) {
        found[i] = findInfoProduct({MenuEntry(tabs.at(i))});
    });
    const auto first = std::find_if(found.cbegin(), found.cend(),
                                    [](const ProductPtr& p) { return p != nullptr; });
    prodInfoPenting = first != found.cend() ? *first : nullptr;

    dispatchEvent(Event(HTTP_APPS_MENU_COMPLETED));
}

void AppsServices::createMenuFromJsonString(const QString& text)
{
    createMenuFromJson(text.toUtf8());
}

void AppsServices::createMenuFromJson(const QByteArray& text)
{
    installMenu(buildMenu(HttpUtil::responseJSON(text)));
}

AppsServices::BuiltMenu AppsServices::buildMenu(const QJsonValue& answer) const
{
    BuiltMenu built;
    const QJsonObject o = answer.toObject();
    const QJsonArray menus = o.value("menu_list"_L1).toArray();

    MenuPtr lastTab; // the tab of kind 2, placed last
    bool hasEcommerce = false;
    bool hasTirsa = false;
    // The tabs are built side by side: a large menu holds thousands of records.
    QList<MenuPtr> each(menus.size());
    ParallelWork::forEach(menus.size(), [&menus, &each](qsizetype i) {
        const QJsonValue v = menus.at(i);
        if (v.isObject()) // a null or a scalar builds no tab worth showing
            each[i] = RecordReader::build<Menu>(v);
    });
    for (MenuPtr& tab : each) {
        if (!tab)
            continue;
        hasEcommerce = hasEcommerce || tab->menu_id.value() == FEATURE_ECOMMERCE_DEMO;
        hasTirsa = hasTirsa || tab->menu_id.value() == FEATURE_TIRSA;
        if (tab->tab_type == 2)
            lastTab = std::move(tab);
        else
            built.tabs.append(std::move(tab));
    }
    built.serverTabs = int(built.tabs.size());

    const QJsonValue date = o.value("generated_date"_L1);
    if (!date.isUndefined()) {
        const Text text = RecordReader::toText(date);
        built.generatedDate =
            text.isPresent() ? std::optional<QString>(text.toString()) : std::nullopt;
    }

    if (built.serverTabs > 0) {
        if (!hasEcommerce && isFeatureOn(FEATURE_ECOMMERCE_DEMO))
            built.tabs.append(addedTab(FEATURE_ECOMMERCE_DEMO, QStringLiteral("Ecommerce"),
                                       QStringLiteral("ic-cart.png")));
        if (!hasTirsa && isFeatureOn(FEATURE_TIRSA))
            built.tabs.append(
                addedTab(FEATURE_TIRSA, QStringLiteral("Tirsa"), QStringLiteral("icon-live.png")));
        if (lastTab)
            built.tabs.append(std::move(lastTab));
    }
    return built;
}

void AppsServices::installMenu(BuiltMenu built)
{
    menu_count = built.serverTabs;
    // A date of an answer without tabs would pair a newer date with the older stored menu.
    if (built.serverTabs > 0 && built.generatedDate)
        UserActivity::getInstance()->saveMenuGeneratedDate(built.generatedDate);
    if (Apps* record = apps.get())
        record->menuList.setValue(std::move(built.tabs));
    else
        qCWarning(lcTrace) << "no edition record to hold the menu";
}

MenuPtr AppsServices::addedTab(const QString& id, const QString& title, const QString& icon)
{
    return std::make_shared<Menu>(QJsonObject{
        {"menu_id"_L1, id},
        {"parent_menu_id"_L1, "0"_L1},
        {"menu_type"_L1, "menu"_L1},
        {"title"_L1, title},
        {"thumbnail"_L1, QString(Config::MEDIA_PATH + "thumbnail?id="_L1 + icon + "&w=85"_L1)},
    });
}

// Depth first, in list order: a sub-menu is searched before the entries after it.
ProductPtr AppsServices::findInfoProduct(const QList<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        if (const auto* product = std::get_if<ProductPtr>(&entry)) {
            if (*product && (*product)->channel_type_id == ChannelServices::CHANNEL_INFO_TYPE_ID)
                return *product;
            continue;
        }
        const MenuPtr& menu = std::get<MenuPtr>(entry);
        if (!menu || menu->menu_type.value() != "menu"_L1)
            continue;
        const std::optional<QList<MenuEntry>> children = menu->contentList.value();
        if (children)
            if (ProductPtr found = findInfoProduct(*children))
                return found;
    }
    return nullptr;
}

void AppsServices::getNavigationRoles(const FieldMap& fields)
{
    HttpUtil::getInstance()->sendHttpRequest(
        QUrl(Config::BASE_PATH + "menu/navigation_allow"_L1), fields, this,
        [this](const QByteArray& body) { onRolesAnswer(body); },
        [this](const HttpFailure& failure) { onFailure(failure, Operation::Roles); });
}

void AppsServices::onRolesAnswer(const QByteArray& body)
{
    Trace::traceAnswer(body);
    const QJsonObject o = HttpUtil::responseJSON(body).toObject();
    if (RecordReader::toInt(o.value("rcode"_L1)) != 1) {
        dispatchEvent(Event(HTTP_APPS_NAVIGATION_ROLES_FAILED));
        return;
    }
    if (Apps* record = apps.get())
        record->navigationRoles = o.value("menu_hide"_L1).toArray();
    else
        qCWarning(lcTrace) << "no edition record to hold the navigation roles";
    dispatchEvent(Event(HTTP_APPS_NAVIGATION_ROLES_COMPLETED));
}
