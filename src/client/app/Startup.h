#pragma once

#include <QStringList>

// Reads the settings and sets the server roots; false (with a trace line) when the
// client cannot start.
namespace Startup {
bool configure(const QStringList& arguments);

// The launch arguments on the command line: the values of "--play" (e.g. "17;1;News").
QStringList launchArguments(const QStringList& arguments);
// The local name a running client listens on for later launches: one per user and
// settings file, so clients of different settings never take each other's launches.
QString instanceName();
} // namespace Startup
