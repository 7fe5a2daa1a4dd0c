/*
 * Shows a search result whose one control sends a friend request: a press arrives in onTrailing(),
 * which hands the row's record to the panel. The caption is worked out from the record on each
 * call, so it changes once the record does.
 */
#include "client/chat/FriendsearchListItemRenderer.h"

#include "client/chat/IndexView.h"

namespace chat {

QString FriendsearchListItemRenderer::addTitle(const QVariantMap& record)
{
    const QVariant f = record.value(QStringLiteral("already_friend"));
    // The flag may be a boolean or the text "true"; other values, such as 1, count as not a
    // friend.
    const bool isFriend = f.typeId() == QMetaType::Bool ? f.toBool() : f.toString() == QLatin1String("true");
    QString caption = translated(isFriend ? QStringLiteral("friend") : QStringLiteral("add"));
    // Checked last, so a pending request overrides both captions above.
    if (record.contains(QStringLiteral("is_confirmed")) &&
        record.value(QStringLiteral("is_confirmed")).toString() == QLatin1String("0"))
        caption = QStringLiteral("Pending");
    return caption;
}

QString FriendsearchListItemRenderer::summary(const QVariantMap& record) const
{
    const QString name = record.value(QStringLiteral("full_name")).toString();
    return name.isEmpty() ? record.value(QStringLiteral("account_name")).toString() : name;
}

void FriendsearchListItemRenderer::addFriend(const QVariantMap& record)
{
    if (panel())
        panel()->inviteFriend(record);
}

void FriendsearchListItemRenderer::onTrailing(const QModelIndex& index)
{
    addFriend(recordOf(index));
}

} // namespace chat
