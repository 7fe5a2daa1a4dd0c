#pragma once

#include <QString>

// What the device tells about itself. On a desktop the settings "platform/os",
// "platform/arch" and "platform/dpi" stand in for a phone or TV device.
namespace Platform {

// The platform's version text, e.g. "AND 1,0", "IOS 1,0", "QNX 1,0"; "LNX ..." on a desktop.
QString versionText();
// The processor architecture text; "ARM" enables the hardware-key handling.
QString cpuArchitecture();
// The screen's dots per inch.
double screenDpi();
// Test hooks: override what the device reports (empty text clears the override).
void setVersionText(const QString& text);
void setCpuArchitecture(const QString& text);
void setScreenDpi(double dpi);

} // namespace Platform
