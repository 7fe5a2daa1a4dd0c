/*
 * These helpers work on process-wide singletons: the edition, the stored customer and the root
 * container. setEdition and signIn only store their data; the menu tests then call the menu's
 * init() or send a profile event to have it read. openRoot and closeRoot belong in pairs around
 * each test.
 */
#pragma once

// A root container on a freshly started device, with the edition's features and a stored
// customer as a test wants them.
#include "../startup/StartupTestSupport.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Apps.h"
#include "foundation/model/Customer.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"

#include <QJsonObject>
#include <QTest>

// Replaces the whole Apps object, so features from an earlier call are gone. A caller's app_name
// in extra wins over the default.
inline void setEdition(const QStringList& features, const QJsonObject& extra = {})
{
    QJsonObject o = extra;
    if (!o.contains(QStringLiteral("app_name")))
        o.insert(QStringLiteral("app_name"), QStringLiteral("Kavro TV"));
    auto apps = std::make_shared<Apps>(o);
    apps->featureList.setValue(features);
    AppsServices::getInstance()->apps = apps;
}

inline CustomerPtr signIn(const QString& id = QStringLiteral("C77"))
{
    auto c = std::make_shared<Customer>(QJsonObject{{QStringLiteral("customer_id"), id},
                                                    {QStringLiteral("email"),
                                                     QStringLiteral("ana@example.test")},
                                                    {QStringLiteral("password"),
                                                     QStringLiteral("pw-1")}});
    UserActivity::getInstance()->saveCustomer(c);
    return c;
}

inline QString key(const char* k)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(k));
}

// The root container shown at 1280 x 720; deleted by closeRoot.
inline MainView* openRoot()
{
    MainController::setExitHandler([] {});
    MainView* view = MainView::getInstance();
    view->resize(1280, 720);
    view->show();
    // Only a warning: the test goes on with the view even if the window was not exposed in time.
    if (!QTest::qWaitForWindowExposed(view))
        qWarning("root container not exposed");
    return view;
}

// Writes a grab under build/review/usermenu; fails on a blank picture.
inline bool usermenuShot(QWidget* w, const QString& name)
{
    const ReviewShot shot(QStringLiteral("usermenu"));
    // No output folder counts as success, so tests pass without pictures being asked for.
    if (!shot.enabled())
        return true;
    shot.prepare();
    QCoreApplication::processEvents();
    const QImage img = w->grab().toImage();
    return ReviewShot::hasContent(img) && shot.write(img, name);
}

inline void closeRoot()
{
    // The view goes while the empty exit handler is still in place; deleting null is harmless if
    // none was made.
    delete MainView::existing();
    MainController::setExitHandler({});
}
