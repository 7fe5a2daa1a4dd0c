#pragma once

#include <QObject>
#include <memory>

// The kind of network the device uses now: 0 none (or unknown), 1 Wi-Fi, 2 mobile.
class NetworkWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int NONE = 0;
    static constexpr int WIFI = 1;
    static constexpr int MOBILE = 2;

    // The installed watcher; the platform's own when none is installed.
    static NetworkWatcher* getInstance();
    // Installs a watcher (tests); none returns to the platform's own.
    static void setInstance(std::unique_ptr<NetworkWatcher> watcher);

    virtual int networkType() const = 0;

Q_SIGNALS:
    // The network changed in some way; read networkType() again.
    void networkChanged();
};

// A watcher that tests steer: setType reports a change every time.
class ManualNetworkWatcher : public NetworkWatcher
{
    Q_OBJECT
public:
    int networkType() const override { return m_type; }
    void setType(int type)
    {
        m_type = type;
        Q_EMIT networkChanged();
    }

private:
    int m_type = NONE;
};
