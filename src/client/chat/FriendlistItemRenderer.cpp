#include "client/chat/FriendlistItemRenderer.h"

#include "client/chat/IndexView.h"

namespace chat {

QString FriendlistItemRenderer::badgeText(const QVariantMap& record)
{
    QString out;
    bool whole = false;
    const int count = record.value(QStringLiteral("count_unread")).toString().toInt(&whole);
    if (whole && count > 0)
        out = QString::number(count);
    if (record.contains(QStringLiteral("is_confirmed")) &&
        record.value(QStringLiteral("is_confirmed")).toString() == QLatin1String("0"))
        out = QStringLiteral("P");
    return out;
}

QString FriendlistItemRenderer::summary(const QVariantMap& record) const
{
    const QString name = record.value(QStringLiteral("full_name")).toString();
    return name.isEmpty() ? record.value(QStringLiteral("account_name")).toString() : name;
}

QStringList FriendlistItemRenderer::actionCaptions(const QVariantMap&) const
{
    return {translated(QStringLiteral("chat")), translated(QStringLiteral("delete"))};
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
