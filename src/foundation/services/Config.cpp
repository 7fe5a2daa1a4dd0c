/*
 * Builds the server roots by joining fixed paths to DOMAIN_PATH. setDomain has to run before
 * setStartRoots and setApiRoots, because both read the address it stores.
 */
#include "foundation/services/Config.h"

#include "foundation/services/Settings.h"

void Config::setDomain(const QString& domain)
{
    QString d = domain;
    // Trailing slashes go because the paths joined to DOMAIN_PATH start with one: "host//" becomes
    // "host", giving "host/media/".
    while (d.endsWith(QLatin1Char('/')))
        d.chop(1);
    DOMAIN_PATH = d;
    setApiRoots();
    PROMO_CODE_PATH = DOMAIN_PATH + QStringLiteral("/api108/v2/");
    MEDIA_PATH = DOMAIN_PATH + QStringLiteral("/media/");
    THUMBNAILS_PATH = DOMAIN_PATH + QStringLiteral("/media/thumbnail.php?id=");
    // Built from THUMBNAILS_PATH, which must be set first.
    TEST_PACKAGE = THUMBNAILS_PATH + QStringLiteral("check.png&w=500");
    THUMBNAILS_FAV = THUMBNAILS_PATH + QStringLiteral("ic-fav.png&w=85");
    CHAT_PATH = DOMAIN_PATH + QStringLiteral("/");
}

void Config::setStartRoots()
{
    GLOBAL_PATH = DOMAIN_PATH + QStringLiteral("/global/");
    SUBSCRIPTION_SERVER = DOMAIN_PATH + QStringLiteral("/api108/");
}

void Config::setApiRoots()
{
    BASE_PATH = DOMAIN_PATH + QStringLiteral("/api108/v2/");
    SERVICE_PATH = BASE_PATH;
}

QString Config::domainSetting()
{
    return Settings::instance().value(QStringLiteral("service/domain"));
}
