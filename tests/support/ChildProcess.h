#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

// A server a test or benchmark starts ends with it, on every exit path: a normal return,
// exit() from a library (a benchmark's --help), a crash or a kill.
inline void endWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
