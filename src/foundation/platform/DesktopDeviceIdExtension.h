#pragma once

#include "foundation/platform/DeviceIdExtension.h"

// A desktop has no such extension; it reports as "UID" an id of the client derived from the
// machine's id (never the raw machine id, never a network address). Without a machine id
// the property is empty.
class DesktopDeviceIdExtension : public DeviceIdExtension
{
public:
    bool isSupported() const override { return true; }
    QVariantMap systemProperties() const override;

    // The client's id for a machine id: a hash scoped to the client, "" for an empty id.
    static QString scopedId(const QByteArray& machineId);
};
