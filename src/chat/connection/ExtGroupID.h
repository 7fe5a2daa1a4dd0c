#pragma once

#include "xmpp/XmppStanza.h"

#include <QList>
#include <optional>

// The reader of the plain child elements that the chat server adds to what it delivers
// (elements without a namespace of their own, read as "jabber:client"). Every instance
// names itself "group_id", whatever element it read, so the last reader of a stanza is
// that of its last plain child.
class ExtGroupID
{
public:
    static inline const QString NS = QStringLiteral("jabber:client");
    static inline const QString ELEMENT_NAME = QStringLiteral("group_id");

    // Registers this reader for NS; done once by the connection manager.
    static void enable();
    static bool isEnabled();

    QString getNS() const { return NS; }
    QString getElementName() const { return ELEMENT_NAME; }
    // Writes nothing: sent stanzas carry no custom elements.
    bool serialize() const { return true; }
    // Fills the field named by the element; other names and empty elements fill nothing.
    bool deserialize(const PlainChild& element);

    // One reader per plain child of the stanza, in document order (none unless enabled).
    static QList<ExtGroupID> readersOf(const XmppStanza& stanza);
    // The last attached reader named ELEMENT_NAME: that of the last plain child.
    static std::optional<ExtGroupID> lastOf(const XmppStanza& stanza);

    PlainChild element;
    std::optional<QString> accountId;
    std::optional<QString> accountName;
    std::optional<QString> groupID;
    std::optional<QString> groupName;
    std::optional<QString> invitationID;
    std::optional<QString> errorMessage;
    std::optional<QString> invitationType;
};
