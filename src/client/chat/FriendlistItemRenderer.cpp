/*
 * Configures the unread row for friends and passes its two controls on to the panel, with a
 * pending friendship taking precedence over the unread count.
 */
#include "client/chat/FriendlistItemRenderer.h"

#include "client/chat/IndexView.h"

namespace chat {

FriendlistItemRenderer::FriendlistItemRenderer(IndexView* panel, QObject* parent)
    : UnreadRowRenderer(panel, parent, {QStringLiteral("full_name"), QStringLiteral("account_name")},
                        {QStringLiteral("chat"), QStringLiteral("delete")})
{
}

QString FriendlistItemRenderer::badgeText(const QVariantMap& record)
{
    // A record without is_confirmed counts as confirmed. Comparing as text matches both the number
    // 0 and "0".
    if (record.contains(QStringLiteral("is_confirmed")) &&
        record.value(QStringLiteral("is_confirmed")).toString() == QLatin1String("0"))
        return QStringLiteral("P");
    return unreadBadge(record);
}

void FriendlistItemRenderer::onAction(int control, const QModelIndex&)
{
    if (!panel())
        return;
    if (control == 0)
        panel()->onFriendlistClicked();
    else
        panel()->onFriendRemoveClicked();
}

} // namespace chat
