#pragma once

#include <QVariantMap>

#include <memory>

// The native extension that reports the device's system properties ("UID", "MAC_ADDRESS").
class DeviceIdExtension
{
public:
    virtual ~DeviceIdExtension() = default;

    virtual bool isSupported() const = 0;
    virtual QVariantMap systemProperties() const = 0;

    // The extension of this platform (on a desktop: DesktopDeviceIdExtension).
    static std::unique_ptr<DeviceIdExtension> create();
};
