#pragma once

#include <QString>

// What a connection needs: the account's local part and password, its domain, the
// resource to bind, and the server to reach.
struct XmppAccount
{
    QString user; // local part only
    QString password;
    // The XMPP domain: the stream's "to" and the name the certificate must carry. Empty
    // means the host name is the domain.
    QString domain;
    QString resource;
    QString host;
    quint16 port = 5222;
};
