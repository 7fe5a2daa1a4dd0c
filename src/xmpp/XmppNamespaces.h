/*
 * Holds the XML namespace strings that the stanza and stream code compare elements against, as
 * inline constants so that including sources share one object per name. The comparisons are exact
 * string matches, so one changed character makes a lookup miss without a compile error.
 */
#pragma once

#include <QString>

// Namespaces of the protocol.
namespace XmppNs {
inline const QString Client = QStringLiteral("jabber:client");
inline const QString Stream = QStringLiteral("http://etherx.jabber.org/streams");
inline const QString StreamErrors = QStringLiteral("urn:ietf:params:xml:ns:xmpp-streams");
inline const QString Tls = QStringLiteral("urn:ietf:params:xml:ns:xmpp-tls");
inline const QString Sasl = QStringLiteral("urn:ietf:params:xml:ns:xmpp-sasl");
inline const QString Bind = QStringLiteral("urn:ietf:params:xml:ns:xmpp-bind");
inline const QString Session = QStringLiteral("urn:ietf:params:xml:ns:xmpp-session");
inline const QString Stanzas = QStringLiteral("urn:ietf:params:xml:ns:xmpp-stanzas");
inline const QString Roster = QStringLiteral("jabber:iq:roster");
inline const QString Ping = QStringLiteral("urn:xmpp:ping");
inline const QString VCard = QStringLiteral("vcard-temp");
inline const QString MucUser = QStringLiteral("http://jabber.org/protocol/muc#user");
} // namespace XmppNs
