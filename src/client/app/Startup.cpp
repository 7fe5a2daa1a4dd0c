#include "client/app/Startup.h"

#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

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
    Config::setDomain(domain);
    return true;
}

} // namespace Startup
