#pragma once

#include "foundation/platform/DeviceIdExtension.h"

#include <QString>

#include <memory>

// The device properties of the native extension.
class ExtensionManager
{
public:
    static ExtensionManager* getInstance();

    // "UID" when present and not empty, else "MAC_ADDRESS" (possibly empty); "" when the
    // extension is not supported on the device.
    QString getMobileID() const;

    // Replaces the platform's extension (tests).
    void setExtension(std::unique_ptr<DeviceIdExtension> extension);

private:
    ExtensionManager();
    std::unique_ptr<DeviceIdExtension> m_extension;
};
