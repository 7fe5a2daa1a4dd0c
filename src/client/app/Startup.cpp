/*
 * Prepares a launch: loads the settings and sets the service domain, picks the play values from
 * the command line, derives the instance name and shows the window. configure comes first, as
 * instanceName reads the file name from the same settings object.
 */
#include "client/app/Startup.h"

#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"
#include "foundation/util/ScreenUtil.h"
#include "foundation/util/Trace.h"

#include <QCryptographicHash>
#include <QScreen>
#include <QWidget>

namespace Startup {

bool configure(const QStringList& arguments)
{
    Settings& settings = Settings::instance();
    if (!settings.load(Settings::configArgument(arguments)))
        return false;
    const QString domain = Config::domainSetting();
    if (domain.isEmpty()) {
        qCCritical(lcTrace).noquote() << "setting service/domain is missing in" << settings.fileName();
        return false;
    }
    if (settings.value(QStringLiteral("service/basic_password")).isEmpty()) {
        qCCritical(lcTrace).noquote() << "setting service/basic_password is missing in" << settings.fileName()
                                      << "(or PELMATV_SERVICE_BASIC_PASSWORD)";
        return false;
    }
    // Set only after both checks, so a refused configuration leaves the domain untouched.
    Config::setDomain(domain);
    return true;
}

QStringList launchArguments(const QStringList& arguments)
{
    QStringList values;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // The increment consumes the value, so it is not read as an option itself; a trailing
        // --play without a value is ignored.
        if (a == QLatin1String("--play") && i + 1 < arguments.size())
            values.append(arguments.at(++i));
        else if (a.startsWith(QLatin1String("--play=")))
            values.append(a.mid(7));
    }
    return values;
}

QString instanceName()
{
    const QByteArray key = (qEnvironmentVariable("USER") + QLatin1Char('|') +
                            Settings::instance().fileName())
                               .toUtf8();
    // 16 hex digits keep 64 bits of the hash, giving a name of 24 characters.
    return QStringLiteral("pelmatv-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

void showWindow(QWidget* window)
{
    if (ScreenUtil::isDevice()) {
        if (const QScreen* screen = window->screen())
            window->setGeometry(screen->geometry());
        window->showFullScreen();
    } else {
        window->resize(1280, 720);
        window->show();
    }
}

} // namespace Startup
