#pragma once

#include <QStringList>

class QWidget;

// Reads the settings and sets the server roots; false (with a trace line) when the
// client cannot start.
namespace Startup {
bool configure(const QStringList& arguments);

// The launch arguments on the command line: the values of "--play" (e.g. "17;1;News").
QStringList launchArguments(const QStringList& arguments);
// The local name a running client listens on for later launches: one per user and
// settings file, so clients of different settings never take each other's launches.
QString instanceName();

// Shows the client's window: over the whole screen on a device (its geometry set first, as a
// bare X server without a window manager leaves a plain window at its default size), a
// window of TV proportions on a desktop.
void showWindow(QWidget* window);
} // namespace Startup
