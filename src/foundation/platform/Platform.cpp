/*
 * Answers three questions about the device, each from the first source that has an answer: an
 * override set in code, then a setting, then the system. Without an override the setting is read
 * on every call, so nothing is cached here. The overrides are plain globals without a lock.
 */
#include "foundation/platform/Platform.h"

#include "foundation/services/Settings.h"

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
    // A desktop has no hardware BACK and MENU keys: it reports "ARM" only when the setting
    // says so, whatever its processor.
    const QString cpu = QSysInfo::currentCpuArchitecture();
    // With "AND 1,0" as the version text, a processor "arm64" is reported as "ARM"; with "LNX ..."
    // it stays "arm64".
    const QString os = versionText();
    const bool device = os.startsWith(QLatin1String("AND")) || os.startsWith(QLatin1String("IOS")) ||
                        os.startsWith(QLatin1String("QNX"));
    if (device && cpu.startsWith(QLatin1String("arm")))
        return QStringLiteral("ARM");
    return cpu;
}

double screenDpi()
{
    if (g_dpi)
        return *g_dpi;
    bool ok = false;
    const double dpi = Settings::instance().value(QStringLiteral("platform/dpi")).toDouble(&ok);
    // An empty or unreadable setting fails the conversion and falls through to the screen.
    if (ok && dpi > 0)
        return dpi;
    // The cast gives null without a GUI application, and 96 is then the answer.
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
    // A value of 0 or less clears the override.
    g_dpi = dpi > 0 ? std::optional<double>(dpi) : std::nullopt;
}

} // namespace Platform
