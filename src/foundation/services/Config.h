#pragma once

#include <QString>

// Server roots. Each is the service address followed by a fixed path; written only during
// start-up (init sets DOMAIN_PATH from the settings and the derived roots).
struct Config
{
    static inline QString DOMAIN_PATH;
    static inline QString GLOBAL_PATH;
    static inline QString SUBSCRIPTION_SERVER;
    static inline QString BASE_PATH;
    static inline QString SERVICE_PATH;
    static inline QString PROMO_CODE_PATH;
    static inline QString MEDIA_PATH;
    static inline QString THUMBNAILS_PATH;
    static inline QString TEST_PACKAGE;
    static inline QString THUMBNAILS_FAV;
    static inline QString CHAT_PATH;

    // Application id of the service's main application.
    static inline const QString KAVRO_APPS_ID = QStringLiteral("air.com.quorvane.kavro.id.prod");
    // This edition's application id and class.
    static inline const QString APPS_ID = QStringLiteral("com.quorvane.kavro.pelma");
    // Screens are laid out for this density and scaled to the device.
    static constexpr int LAYOUT_DPI = 240;
    static constexpr int SPLASH_MIN_MS = 1000;
    static constexpr int START_DELAY_MS = 1000;

    // Sets DOMAIN_PATH and the initial roots (BASE_PATH, SERVICE_PATH and the constants).
    static void setDomain(const QString& domain);
    // Step 2 of start-up: the global and subscription roots.
    static void setStartRoots();
    // After an accepted authentication: the API root again.
    static void setApiRoots();
    // Reads "service/domain" from the settings; empty when unset.
    static QString domainSetting();
};
