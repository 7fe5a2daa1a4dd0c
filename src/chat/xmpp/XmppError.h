#pragma once

#include <QString>

// An error report: of the transport, TLS, the stream, authentication, a policy of this
// client, or an error stanza.
struct XmppError
{
    enum Kind
    {
        Socket,
        Tls,
        Stream,
        Sasl,
        Policy,
        Stanza
    };
    Kind kind = Stream;
    // The defined condition, e.g. "not-authorized", "conflict", "service-unavailable".
    QString condition;
    // Human-readable text (the server's <text/> where it sent one).
    QString message;
    // The stanza error type ("cancel", "auth", ...), empty for others.
    QString type;
    // The legacy numeric code of an error stanza, 0 when absent.
    int code = 0;
};
