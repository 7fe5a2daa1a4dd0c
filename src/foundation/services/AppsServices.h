#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/Apps.h"
#include "foundation/model/Menu.h"
#include "foundation/model/Product.h"
#include "foundation/services/AppsProperty.h"
#include "foundation/util/HttpUtil.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

// Edition authentication, the edition record, and the server-built menu and its
// navigation roles.
class AppsServices : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    // Event types (plain events).
    static inline const QString HTTP_PROCESSING = QStringLiteral("HTTPProcessing");
    static inline const QString HTTP_COMPLETED = QStringLiteral("HTTPCompleted");
    static inline const QString HTTP_ERROR = QStringLiteral("HTTPError");
    static inline const QString HTTP_APPS_MENU_COMPLETED = QStringLiteral("HTTPAppsMenuCompleted");
    static inline const QString HTTP_APPS_NAVIGATION_ROLES_COMPLETED =
        QStringLiteral("HTTPAppsNavigationRolesCompleted");
    static inline const QString HTTP_APPS_NAVIGATION_ROLES_FAILED =
        QStringLiteral("HTTPAppsNavigationRolesFailed");

    // Feature ids of the edition record's feature list.
    static inline const QString FEATURE_CHAT_MORIK = QStringLiteral("chat_morik");
    static inline const QString FEATURE_CHAT_PUBLIC = QStringLiteral("chat_public");
    static inline const QString FEATURE_ECOMMERCE_DEMO = QStringLiteral("ecommerce_demo");
    static inline const QString FEATURE_TIRSA = QStringLiteral("tirsa");
    static inline const QString FEATURE_VINTARO = QStringLiteral("vintaro");
    static inline const QString FEATURE_FIDS = QStringLiteral("fids");
    static inline const QString FEATURE_HOTEL = QStringLiteral("hotel");
    static inline const QString FEATURE_ONDEACTIVATEAPP_STOP =
        QStringLiteral("ondeactivateapp_stop");
    static inline const QString FEATURE_REFERENCE_USER = QStringLiteral("reference_user");
    static inline const QString FEATURE_SHARE_SOSMED = QStringLiteral("share_sosmed");
    static inline const QString FEATURE_SHARE_SCREENSHOT = QStringLiteral("share_screenshot");
    static inline const QString FEATURE_QR = QStringLiteral("qr");
    static inline const QString FEATURE_PROMOCODE_LIST = QStringLiteral("promocode_list");
    static inline const QString FEATURE_PAYMENT_TYPE = QStringLiteral("payment_type");
    static inline const QString FEATURE_ENABLED_PARENTAL = QStringLiteral("enabled_parental");

    static AppsServices* getInstance();

    // The edition record: none before the first answer and while an authentication runs.
    AppsProperty apps;
    // Number of the server's tabs in the last built menu (the kind-2 and added tabs not
    // counted); 0 while a menu fetch runs.
    int menu_count = 0;
    // The menu's information channel: set by each fetched menu, none when it has none.
    ProductPtr prodInfoPenting;

    // Which request the last "HTTPError" belongs to, so that a screen waiting for one
    // request is not ended by another's failure.
    enum class Operation
    {
        None,
        Auth,
        Menu,
        Roles
    };
    Operation failedOperation = Operation::None;

    // "apps/auth" under the global root. "HTTPProcessing" after sending, "HTTPCompleted"
    // for every answer (the record then set), "HTTPError" on a transport failure.
    void auth(const FieldMap& fields);
    // True when the edition record's feature list holds the id.
    bool isFeatureOn(const QString& featureId) const;

    // "menu/navigation_list": stores the answer and builds the menu; "HTTPAppsMenuCompleted".
    void getAppsMenuList(const FieldMap& fields);
    // Builds the edition record's menuList from a menu text (fetched or stored).
    void createMenuFromJsonString(const QString& text);
    void createMenuFromJson(const QByteArray& text);
    // "menu/navigation_allow": the hidden menus for this network.
    void getNavigationRoles(const FieldMap& fields = {});

private:
    AppsServices() = default;

    struct BuiltMenu
    {
        RecordList<Menu> tabs;
        int serverTabs = 0;
        std::optional<QString> generatedDate;
    };
    BuiltMenu buildMenu(const QJsonValue& answer) const;
    // Installs a built menu: stores its date (only for a menu with tabs) and sets menuList.
    void installMenu(BuiltMenu built);
    static MenuPtr addedTab(const QString& id, const QString& title, const QString& icon);
    static ProductPtr findInfoProduct(const QList<MenuEntry>& entries);

    void onAuthAnswer(const QByteArray& body);
    void onMenuAnswer(const QByteArray& body);
    void onRolesAnswer(const QByteArray& body);
    void onFailure(const HttpFailure& failure, Operation operation);
};
