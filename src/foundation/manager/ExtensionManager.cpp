#include "foundation/manager/ExtensionManager.h"

ExtensionManager* ExtensionManager::getInstance()
{
    static ExtensionManager manager;
    return &manager;
}

ExtensionManager::ExtensionManager() : m_extension(DeviceIdExtension::create()) {}

void ExtensionManager::setExtension(std::unique_ptr<DeviceIdExtension> extension)
{
    m_extension = std::move(extension);
}

QString ExtensionManager::getMobileID() const
{
    if (!m_extension || !m_extension->isSupported())
        return QString();
    const QVariantMap properties = m_extension->systemProperties();
    const QString uid = properties.value(QStringLiteral("UID")).toString();
    if (!uid.isEmpty())
        return uid;
    return properties.value(QStringLiteral("MAC_ADDRESS")).toString();
}
