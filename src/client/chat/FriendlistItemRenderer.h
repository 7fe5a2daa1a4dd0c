#pragma once

#include "client/chat/UnreadRowRenderer.h"

namespace chat {

// A friend: the name, the unread badge or the pending "P"; selected, chat and delete.
class FriendlistItemRenderer : public UnreadRowRenderer
{
    Q_OBJECT
public:
    explicit FriendlistItemRenderer(IndexView* panel, QObject* parent = nullptr);

    // The unread count above 0, replaced by "P" while the friendship is not confirmed.
    static QString badgeText(const QVariantMap& record);
    QString badge(const QVariantMap& record) const override { return badgeText(record); }

protected:
    void onAction(int control, const QModelIndex& index) override;
};

} // namespace chat
