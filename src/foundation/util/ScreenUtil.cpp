/*
 * Holds the one screen-size object the process shares and tells devices from desktops by markers
 * in the platform's version text.
 */
#include "foundation/util/ScreenUtil.h"

#include "foundation/platform/Platform.h"

ScreenUtil* ScreenUtil::getInstance()
{
    static ScreenUtil instance;
    return &instance;
}

bool ScreenUtil::isDevice()
{
    const QString v = Platform::versionText();
    return v.contains(QLatin1String("IOS")) || v.contains(QLatin1String("QNX")) ||
           v.contains(QLatin1String("AND"));
}
