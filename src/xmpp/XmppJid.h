#pragma once

#include <QString>

// Parts of an XMPP address "local@domain/resource".
namespace XmppJid {
QString bare(const QString& jid);
QString local(const QString& jid);
QString domain(const QString& jid);
QString resource(const QString& jid);
// Addresses compared as the server would: domain and local part without case.
bool sameAddress(const QString& a, const QString& b);
} // namespace XmppJid
