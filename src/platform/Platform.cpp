#include "platform/Platform.h"

#include "services/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <optional>

namespace {
std::optional<QString> g_version;
std::optional<QString> g_arch;
std::optional<double> g_dpi;
} // namespace

namespace Platform {

QString versionText()
{
    if (g_version)
        return *g_version;
    const QString os = Settings::instance().value(QStringLiteral("platform/os"));
    if (!os.isEmpty())
        return os;
    return QStringLiteral("LNX ") + QSysInfo::kernelVersion();
}

QString cpuArchitecture()
{
    if (g_arch)
        return *g_arch;
    const QString arch = Settings::instance().value(QStringLiteral("platform/arch"));
    if (!arch.isEmpty())
        return arch;
    const QString cpu = QSysInfo::currentCpuArchitecture();
    return cpu.startsWith(QLatin1String("arm")) ? QStringLiteral("ARM") : QStringLiteral("x86");
}

double screenDpi()
{
    if (g_dpi)
        return *g_dpi;
    bool ok = false;
    const double dpi = Settings::instance().value(QStringLiteral("platform/dpi")).toDouble(&ok);
    if (ok && dpi > 0)
        return dpi;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* s = app->primaryScreen())
            return s->physicalDotsPerInch() > 0 ? s->physicalDotsPerInch() : 96.0;
    }
    return 96.0;
}

void setVersionText(const QString& text)
{
    g_version = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

void setCpuArchitecture(const QString& text)
{
    g_arch = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

void setScreenDpi(double dpi)
{
    g_dpi = dpi > 0 ? std::optional<double>(dpi) : std::nullopt;
}

} // namespace Platform
