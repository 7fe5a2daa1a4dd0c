#pragma once

#include <QString>

class XmppElement;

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

    // Takes condition and message from the children of a stream or stanza error element
    // that are in ns: the first other than <text/> is the condition ("undefined-condition"
    // when there is none).
    void readChildren(const XmppElement& error, const QString& ns);
};
