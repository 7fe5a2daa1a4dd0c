/*
 * Words a received invitation and passes the user's answer to the panel. The record's invitation
 * type picks both the sentence and the reply call, so isGroupInvitation serves the two alike; any
 * type other than "group", even a missing one, is handled as a friend request.
 */
#include "client/chat/RequirelistItemRenderer.h"

#include "client/chat/IndexView.h"

namespace chat {

bool RequirelistItemRenderer::isGroupInvitation(const QVariantMap& record)
{
    return record.value(QStringLiteral("invitation_type")).toString() == QLatin1String("group");
}

QString RequirelistItemRenderer::requireTitle(const QVariantMap& record)
{
    const QString who = record.value(QStringLiteral("account_name")).toString();
    if (isGroupInvitation(record))
        return who + QLatin1Char(0x20) + translated(QStringLiteral("invitetojoingroup")) +
               QLatin1Char(0x20) + record.value(QStringLiteral("group_name")).toString();
    return who + QLatin1Char(0x20) + translated(QStringLiteral("wantstobeyourfriend"));
}

QStringList RequirelistItemRenderer::actionCaptions(const QVariantMap&) const
{
    // The order matters: onAction takes control 0 as accept and any other as a refusal.
    return {translated(QStringLiteral("accept")), translated(QStringLiteral("ignore"))};
}

void RequirelistItemRenderer::onAction(int control, const QModelIndex& index)
{
    IndexView* p = panel();
    if (!p)
        return;
    const bool accept = control == 0;
    // The panel is told only the answer, not the record. "ignore" on the control is sent as
    // "reject" for a group.
    if (isGroupInvitation(recordOf(index)))
        p->replyGroupInvitation(accept ? QStringLiteral("accept") : QStringLiteral("reject"));
    else if (accept)
        p->onAcceptFriendRequest();
    else
        p->onRejectFriendRequest();
}

} // namespace chat
