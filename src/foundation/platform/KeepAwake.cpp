/*
 * Turns the wish to stay awake into a screen-saver inhibition. setAwake filters out repeats and
 * passes real changes to the virtual apply, which in a D-Bus build calls the session's screen
 * saver and otherwise does nothing. One instance, created on first use, serves the callers of
 * getInstance.
 */
#include "foundation/platform/KeepAwake.h"

#include "foundation/util/Trace.h"

#ifdef PELMATV_HAVE_DBUS
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#endif

namespace {

#ifdef PELMATV_HAVE_DBUS
// The session's screen saver over D-Bus; a session without one leaves the flag alone.
class ScreenSaverInhibit : public KeepAwake
{
protected:
    void apply(bool awake) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
                             QStringLiteral("/org/freedesktop/ScreenSaver"),
                             QStringLiteral("org.freedesktop.ScreenSaver"), bus);
        if (!saver.isValid())
            return;
        // The cookie identifies the inhibition held and 0 means none, so Inhibit is sent only
        // without one and UnInhibit only with one. After a failed Inhibit it stays 0, and the
        // later release sends nothing.
        if (awake && !m_cookie) {
            const QDBusReply<uint> reply = saver.call(
                QStringLiteral("Inhibit"), QCoreApplication::applicationName(),
                QStringLiteral("playing"));
            if (reply.isValid())
                m_cookie = reply.value();
            else
                qCInfo(lcTrace).noquote() << "keep awake:" << reply.error().message();
        } else if (!awake && m_cookie) {
            saver.call(QStringLiteral("UnInhibit"), m_cookie);
            m_cookie = 0;
        }
    }

private:
    uint m_cookie = 0;
};
using PlatformKeepAwake = ScreenSaverInhibit;
#else
using PlatformKeepAwake = KeepAwake;
#endif

std::unique_ptr<KeepAwake>& installed()
{
    static std::unique_ptr<KeepAwake> k;
    return k;
}

} // namespace

KeepAwake* KeepAwake::getInstance()
{
    if (!installed())
        installed() = std::make_unique<PlatformKeepAwake>();
    return installed().get();
}

void KeepAwake::setInstance(std::unique_ptr<KeepAwake> keepAwake)
{
    // Destroys the previous instance, so a pointer from an earlier getInstance must not be kept
    // across this call.
    installed() = std::move(keepAwake);
}

void KeepAwake::setAwake(bool awake)
{
    if (awake == m_awake)
        return;
    m_awake = awake;
    apply(awake);
}
