/*
 * Reports the current network medium through Qt's network information and signals when it may have
 * changed. One watcher is created on first use and shared by the callers of getInstance;
 * setInstance replaces and destroys it, along with the connections made to it.
 */
#include "foundation/platform/NetworkWatcher.h"

#include "foundation/util/Trace.h"

#include <QNetworkInformation>

namespace {

// The transport medium of the platform's network information; none when it has no backend
// that knows the medium.
class SystemNetworkWatcher : public NetworkWatcher
{
public:
    SystemNetworkWatcher()
    {
        if (QNetworkInformation::loadBackendByFeatures(
                QNetworkInformation::Feature::TransportMedium)) {
            m_info = QNetworkInformation::instance();
        }
        // Without a fitting backend m_info stays null; networkType then answers NONE and this
        // class never emits networkChanged.
        if (!m_info) {
            qCInfo(lcTrace) << "network type: no network information on this platform";
            return;
        }
        connect(m_info, &QNetworkInformation::transportMediumChanged, this,
                &NetworkWatcher::networkChanged);
        connect(m_info, &QNetworkInformation::reachabilityChanged, this,
                &NetworkWatcher::networkChanged);
    }

    int networkType() const override
    {
        // Reachability is checked first, as the medium alone does not tell whether there is a
        // connection. Unknown reachability does not count as disconnected.
        if (!m_info || m_info->reachability() == QNetworkInformation::Reachability::Disconnected)
            return NONE;
        switch (m_info->transportMedium()) {
        case QNetworkInformation::TransportMedium::WiFi:
            return WIFI;
        case QNetworkInformation::TransportMedium::Cellular:
            return MOBILE;
        // Ethernet and unknown media end here, so a wired connection reads as NONE.
        default:
            return NONE;
        }
    }

private:
    QNetworkInformation* m_info = nullptr;
};

std::unique_ptr<NetworkWatcher>& installed()
{
    static std::unique_ptr<NetworkWatcher> watcher;
    return watcher;
}

} // namespace

NetworkWatcher* NetworkWatcher::getInstance()
{
    if (!installed())
        installed() = std::make_unique<SystemNetworkWatcher>();
    return installed().get();
}

void NetworkWatcher::setInstance(std::unique_ptr<NetworkWatcher> watcher)
{
    installed() = std::move(watcher);
}
