#pragma once

#include <QString>
#include <QStringList>

// One contact of the roster (jabber:iq:roster) with the presence last seen from it.
struct XmppRosterItem
{
    QString jid; // bare address
    QString name;
    // "none", "to", "from" or "both"; "remove" only inside a push.
    QString subscription;
    // "subscribe" while our own request is pending.
    QString ask;
    QStringList groups;

    // Resources from which an availability presence was received, and the last one's
    // <show/> and <status/>.
    QStringList resources;
    QString show;
    QString status;
    bool online() const { return !resources.isEmpty(); }
};
