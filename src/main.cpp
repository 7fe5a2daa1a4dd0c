#include "client/app/DesktopLifecycle.h"
#include "client/app/PelmaTV.h"
#include "client/app/Startup.h"
#include "foundation/platform/AppLifecycle.h"
#include "foundation/platform/InstanceChannel.h"
#include "foundation/user/UserActivity.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelmatv"));
    QApplication::setOrganizationName(QStringLiteral("pelmatv"));
    if (!Startup::configure(QApplication::arguments())) {
        QTextStream(stderr) << "pelmatv: cannot start, see the trace above\n";
        return 2;
    }
    // A client already running takes this launch's arguments; this one then ends.
    const QStringList launch = Startup::launchArguments(QApplication::arguments());
    InstanceChannel channel(Startup::instanceName());
    if (channel.handOver(launch))
        return 0;
    // The secrets are read once, before anything listens or sends: no request waits on the
    // encrypted store later.
    UserActivity::getInstance()->loadSecrets();
    channel.listen();
    AppLifecycle* life = AppLifecycle::getInstance();
    QObject::connect(&channel, &InstanceChannel::received, life, &AppLifecycle::invoke);
    if (!launch.isEmpty())
        life->invoke(launch);

    PelmaTV window;
    new DesktopLifecycle(&window);
    window.setWindowTitle(QStringLiteral("Pelma TV"));
    // Devices run full screen; a desktop gets a window of TV proportions it can close.
    Startup::showWindow(&window);
    return app.exec();
}
