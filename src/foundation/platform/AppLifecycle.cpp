#include "foundation/platform/AppLifecycle.h"

#include <QMetaMethod>
#include <utility>

AppLifecycle* AppLifecycle::getInstance()
{
    static AppLifecycle* instance = new AppLifecycle;
    return instance;
}

void AppLifecycle::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    Q_EMIT deactivated();
}

void AppLifecycle::activate()
{
    if (m_active)
        return;
    m_active = true;
    Q_EMIT activated();
}

void AppLifecycle::invoke(const QStringList& arguments)
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&AppLifecycle::invoked);
    if (!isSignalConnected(signal)) {
        m_pending.append(arguments);
        return;
    }
    Q_EMIT invoked(arguments);
}

void AppLifecycle::deliverPending()
{
    const QList<QStringList> pending = std::exchange(m_pending, {});
    for (const QStringList& args : pending)
        Q_EMIT invoked(args);
}
