#include "foundation/platform/DesktopDeviceIdExtension.h"

#include <QCryptographicHash>
#include <QSysInfo>

std::unique_ptr<DeviceIdExtension> DeviceIdExtension::create()
{
    return std::make_unique<DesktopDeviceIdExtension>();
}

QString DesktopDeviceIdExtension::scopedId(const QByteArray& machineId)
{
    if (machineId.isEmpty())
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayLiteral("com.quorvane.kavro device id\n"));
    hash.addData(machineId);
    return QString::fromLatin1(hash.result().toHex().left(32));
}

QVariantMap DesktopDeviceIdExtension::systemProperties() const
{
    return {{QStringLiteral("UID"), scopedId(QSysInfo::machineUniqueId())}};
}
