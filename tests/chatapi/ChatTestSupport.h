#pragma once

#include "StandinFixture.h"
#include "TraceCapture.h"
#include "foundation/services/Settings.h"

#include <QStringList>
#include <memory>

// The chat server is the stand-in: its address and the upload credentials point at it, and
// the stand-in checks Basic authorization on the upload paths as well.
inline std::unique_ptr<StandinFixture> startChatStandin()
{
    auto standin = std::make_unique<StandinFixture>();
    standin->server().setProtectedPrefixes({QStringLiteral("/api108/"), QStringLiteral("/global/"),
                                            QStringLiteral("/1.0/api/users/upload/")});
    Settings& s = Settings::instance();
    s.set(QStringLiteral("chat/server_domain"), standin->baseUrl());
    s.set(QStringLiteral("chat/basic_user"), QStringLiteral("kavro"));
    s.set(QStringLiteral("chat/basic_password"), standin->password());
    return standin;
}
