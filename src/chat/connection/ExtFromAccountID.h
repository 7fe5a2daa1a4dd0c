#pragma once

#include "xmpp/XmppStanza.h"

#include <optional>

// A reader of the same shape as ExtGroupID for "from_account_id" and "group_id"; it is
// not registered. Its NS is what the connection manager asks a stanza's plain children by.
class ExtFromAccountID
{
public:
    static inline const QString NS = QStringLiteral("jabber:client");
    static inline const QString ELEMENT_NAME = QStringLiteral("from_account_id");

    QString getNS() const { return NS; }
    QString getElementName() const { return ELEMENT_NAME; }
    bool serialize() const { return true; }
    bool deserialize(const PlainChild& element)
    {
        if (element.text.isEmpty())
            return true;
        if (element.name == QLatin1String("from_account_id"))
            accountId = element.text;
        else if (element.name == QLatin1String("group_id"))
            groupID = element.text;
        return true;
    }

    std::optional<QString> accountId;
    std::optional<QString> groupID;
};
