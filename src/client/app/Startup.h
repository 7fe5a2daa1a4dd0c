#pragma once

#include <QStringList>

// Reads the settings and sets the server roots; false (with a trace line) when the
// client cannot start.
namespace Startup {
bool configure(const QStringList& arguments);
}
