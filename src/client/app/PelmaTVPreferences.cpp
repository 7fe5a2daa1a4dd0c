// Display preferences derived from the screen at the first accepted start.
#include "client/app/PelmaTV.h"
#include "foundation/user/UserActivity.h"
#include "foundation/platform/Platform.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/util/ScreenUtil.h"
#include "client/account/SettingView.h"

#include <QtMath>

void PelmaTV::setDevicePreferences()
{
    const int w = width();
    const int h = height();
    const double dpi = Platform::screenDpi();
    const double diagonal = std::sqrt(double(w) * w + double(h) * h) / (dpi > 0 ? dpi : 96.0);
    UserActivity* ua = UserActivity::getInstance();
    if (ua->getFontSize() == 0)
        ua->saveFontSize(int(diagonal / 4 * 18));
    if (ua->getIconSize() == 0)
        ua->saveIconSize(
            qBound(SettingView::minIconSize, int(diagonal / 4 * 60), SettingView::maxIconSize));
    const AppsPtr apps = AppsServices::getInstance()->apps;
    apps->font_size = ua->getFontSize();
    apps->icon_size = ua->getIconSize();
    ScreenUtil::getInstance()->width = w;
    ScreenUtil::getInstance()->height = h;
    // Only a choice never made takes the edition's default: a stored "high" (0) stays.
    if (!ua->hasLowPower() && w < 1024)
        ua->saveLowPower(apps->video_format);
    GeolocationServices::getInstance()->startGeoTag();
}
