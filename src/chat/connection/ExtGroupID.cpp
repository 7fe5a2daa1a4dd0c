/*
 * Reads a stanza's plain children into ExtGroupID objects, one for each child or just for the
 * last. Both static readers depend on one process-wide switch: until enable() is called they
 * return nothing, whatever the stanza holds.
 */
#include "chat/connection/ExtGroupID.h"

namespace {
bool g_enabled = false;
}

void ExtGroupID::enable()
{
    g_enabled = true;
}

bool ExtGroupID::isEnabled()
{
    return g_enabled;
}

bool ExtGroupID::deserialize(const PlainChild& child)
{
    // The raw child is kept before the empty check, so callers can still see the name of an
    // element without text, while its optional field stays unset.
    element = child;
    if (child.text.isEmpty())
        return true;
    const QString& n = child.name;
    if (n == QLatin1String("from_account_id"))
        accountId = child.text;
    else if (n == QLatin1String("from_account_name"))
        accountName = child.text;
    else if (n == QLatin1String("group_id"))
        groupID = child.text;
    else if (n == QLatin1String("group_name"))
        groupName = child.text;
    else if (n == QLatin1String("notification_id"))
        invitationID = child.text;
    else if (n == QLatin1String("errmsg"))
        errorMessage = child.text;
    else if (n == QLatin1String("invitation_type"))
        invitationType = child.text;
    return true;
}

QList<ExtGroupID> ExtGroupID::readersOf(const XmppStanza& stanza)
{
    QList<ExtGroupID> readers;
    if (!g_enabled)
        return readers;
    for (const PlainChild& c : stanza.plainChildren()) {
        ExtGroupID r;
        r.deserialize(c);
        readers << r;
    }
    return readers;
}

std::optional<ExtGroupID> ExtGroupID::lastOf(const XmppStanza& stanza)
{
    const auto last = stanza.lastPlainChild();
    // Also covers a stanza that has no plain children.
    if (!g_enabled || !last)
        return std::nullopt;
    ExtGroupID r;
    r.deserialize(*last);
    return r;
}
