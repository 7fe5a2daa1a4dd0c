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
    // The dots per inch count physical pixels: the diagonal in inches is the physical one.
    const double ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    const double pw = w * ratio;
    const double ph = h * ratio;
    const double dpi = Platform::screenDpi();
    const double diagonal = std::sqrt(pw * pw + ph * ph) / (dpi > 0 ? dpi : 96.0);
    UserActivity* ua = UserActivity::getInstance();
    // Inside the settings' range, a stored size from outside it included.
    const int font = ua->getFontSize();
    if (font == 0)
        ua->saveFontSize(
            qBound(SettingView::minFontSize, int(diagonal / 4 * 18), SettingView::maxFontSize));
    else if (font < SettingView::minFontSize || font > SettingView::maxFontSize)
        ua->saveFontSize(qBound(SettingView::minFontSize, font, SettingView::maxFontSize));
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
