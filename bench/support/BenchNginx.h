#pragma once

#include "BenchSupport.h"
#include "NginxRtmp.h"

#include <cstdio>

namespace BenchSupport {

// The main of the benchmarks that play from nginx: `server` points to it while they run.
inline int runWithNginx(int argc, char** argv, NginxRtmp*& server)
{
    QTemporaryDir home;
    useOwnHome(home);
    QApplication app(argc, argv);
    // Flags first: --help and a bad flag end the program before any server is started.
    benchmark::Initialize(&argc, argv);
    NginxRtmp nginx;
    QString error;
    if (!nginx.start(&error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    server = &nginx;
    const int rc = runSpecified();
    server = nullptr;
    return rc;
}

} // namespace BenchSupport
