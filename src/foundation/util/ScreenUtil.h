#pragma once

#include <QProperty>

// The display surface's size in pixels (0 until start-up sets it) and whether the client
// runs on a device.
class ScreenUtil
{
public:
    static ScreenUtil* getInstance();

    QProperty<int> width{0};
    QProperty<int> height{0};

    static bool isDevice();

private:
    ScreenUtil() = default;
};
