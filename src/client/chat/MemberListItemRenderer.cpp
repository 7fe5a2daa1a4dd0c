/*
 * Shows a group member under the full name, or the account name where that is empty, and lets one
 * test of the record, isFriend, choose both the control's caption and what pressing it does.
 */
#include "client/chat/MemberListItemRenderer.h"

#include "client/chat/IndexView.h"

namespace chat {

bool MemberListItemRenderer::isFriend(const QVariantMap& record)
{
    const QVariant v = record.value(QStringLiteral("already_friend"));
    // A bool counts as it is; anything else must read exactly "true", so the number 1 or a missing
    // field means no friend.
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toString() == QLatin1String("true");
}

QString MemberListItemRenderer::summary(const QVariantMap& record) const
{
    const QString name = record.value(QStringLiteral("full_name")).toString();
    return name.isEmpty() ? record.value(QStringLiteral("account_name")).toString() : name;
}

QStringList MemberListItemRenderer::actionCaptions(const QVariantMap& record) const
{
    return {translated(isFriend(record) ? QStringLiteral("chat") : QStringLiteral("add"))};
}

void MemberListItemRenderer::onAction(int, const QModelIndex& index)
{
    if (!panel())
        return;
    // Decided when pressed, on the record as it is then.
    const QVariantMap record = recordOf(index);
    if (isFriend(record))
        panel()->onMemberlistClicked();
    else
        panel()->inviteFriend(record);
}

} // namespace chat
