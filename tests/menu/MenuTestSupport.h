/*
 * Sets up the state and builds the data that menu tests share. freshEdition resets process-wide
 * singletons, so it comes before signIn, which adds a customer to that clean state. node builds a
 * menu that already holds some of its products, and productPage builds a server answer that can
 * continue it. Both number products the same way, so a page starting at the node's loaded count
 * follows on without gaps or repeats.
 */
#pragma once

#include "ReviewShot.h"
#include "StandinFixture.h"
#include "client/menu/MenuPager.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Apps.h"
#include "foundation/model/Customer.h"
#include "foundation/platform/EncryptedStore.h"
#include "foundation/platform/KeyValueStore.h"
#include "foundation/platform/MemoryEncryptedStore.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"
#include "foundation/user/UserActivity.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

inline QString tr_(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

inline const QString kMenuPath = QStringLiteral("/api108/v2/menu/navigation_list");
inline const QString kRolesPath = QStringLiteral("/api108/v2/menu/navigation_allow");

// The date the stand-in's menu and edition answers carry.
inline const QString kStandinMenuDate = QStringLiteral("29-12-2026 09:00:00");

// A first start: nothing stored, nobody signed in, an accepted edition with the menu date of
// the stand-in's menu, the given features and hidden menus. Paging throttles briefly.
inline void freshEdition(const QStringList& features = {}, const QJsonArray& hidden = {},
                         const QString& menuDate = kStandinMenuDate)
{
    // Only files directly in the directory are removed. The reload comes after the removal so that
    // it cannot read the old values back.
    QDir store(KeyValueStore::getInstance()->directory());
    for (const QString& f : store.entryList(QDir::Files))
        store.remove(f);
    KeyValueStore::getInstance()->reload();
    // The new store is in place before UserActivity reloads, so a sign-in kept in the previous
    // store is out of reach.
    EncryptedStore::setInstance(std::make_unique<MemoryEncryptedStore>());
    UserActivity::getInstance()->reload();
    Config::setApiRoots();
    auto apps = std::make_shared<Apps>(QJsonObject{
        {QStringLiteral("apps_id"), QStringLiteral("com.quorvane.kavro.pelma")},
        {QStringLiteral("mobile_id"), QStringLiteral("mob-1")},
        {QStringLiteral("generated_date"), menuDate},
        {QStringLiteral("menu_hide"), hidden},
    });
    // The optional holds a value even when features is empty, so the edition has an empty feature
    // list rather than none.
    apps->featureList = std::optional<QStringList>(features);
    AppsServices::getInstance()->apps = apps;
    // The singleton outlives a single test, so what an earlier one left here has to be cleared by
    // hand.
    AppsServices::getInstance()->menu_count = 0;
    AppsServices::getInstance()->prodInfoPenting.reset();
    // A static setting: it stays in force for later tests in the same process until something
    // assigns it again.
    MenuPager::throttleMs = 300;
}

inline void signIn()
{
    UserActivity::getInstance()->saveCustomer(std::make_shared<Customer>(QJsonObject{
        {QStringLiteral("customer_id"), QStringLiteral("1001")},
        {QStringLiteral("username"), QStringLiteral("ayu")}}));
}

inline QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A menu node with the given products loaded and a total on the server.
inline MenuPtr node(const QString& id, int loaded, int total, int direction = 0,
                    const QString& parent = QStringLiteral("0"))
{
    // loaded and total are independent: node("a", 2, 5) holds a0 and a1 and reports 5, which
    // leaves three to fetch. With loaded 0 the list is empty while the total still stands.
    QJsonArray products;
    for (int i = 0; i < loaded; ++i)
        products.append(QJsonObject{{QStringLiteral("product_id"), QString(id + QString::number(i))},
                                    {QStringLiteral("title"), QStringLiteral("Item %1").arg(i)},
                                    {QStringLiteral("channel_type_id"), 3},
                                    {QStringLiteral("menu_id"), id},
                                    {QStringLiteral("parent_menu_id"), id},
                                    {QStringLiteral("menu_type"), QStringLiteral("product")}});
    // menu_total is 0 and menu_list empty, so whatever is left to load under this node is
    // products.
    return std::make_shared<Menu>(QJsonObject{
        {QStringLiteral("menu_id"), id},
        {QStringLiteral("parent_menu_id"), parent},
        {QStringLiteral("menu_type"), QStringLiteral("menu")},
        {QStringLiteral("title"), QString(QStringLiteral("Node ") + id)},
        {QStringLiteral("menu_direction"), direction},
        {QStringLiteral("menu_total"), 0},
        {QStringLiteral("product_total"), total},
        {QStringLiteral("menu_list"), QJsonArray()},
        {QStringLiteral("product_list"), products}});
}

// A page answer of products for node id, numbered from first.
inline QByteArray productPage(const QString& id, int first, int count, int total,
                              const QString& parent = QString())
{
    QJsonArray products;
    // first 2 and count 3 for id "a" give a2, a3 and a4. Nothing is cut off at total, so a short
    // last page needs a smaller count. Only a null parent falls back to id; an empty but non-null
    // string is used as given.
    for (int i = first; i < first + count; ++i)
        products.append(QJsonObject{{QStringLiteral("product_id"), QString(id + QString::number(i))},
                                    {QStringLiteral("title"), QStringLiteral("Item %1").arg(i)},
                                    {QStringLiteral("channel_type_id"), 3},
                                    {QStringLiteral("menu_id"), id},
                                    {QStringLiteral("parent_menu_id"), parent.isNull() ? id : parent},
                                    {QStringLiteral("menu_type"), QStringLiteral("product")}});
    return json({{QStringLiteral("rcode"), 1},
                 {QStringLiteral("menu_total"), 0},
                 {QStringLiteral("menu_list"), QJsonArray()},
                 {QStringLiteral("product_total"), total},
                 {QStringLiteral("product_list"), products}});
}

// Forwards to the pager so that tests count entries by its rule and not by one of their own.
inline int entryCount(const MenuPtr& m)
{
    return MenuPager::entryCount(m);
}
