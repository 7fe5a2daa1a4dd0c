#pragma once

#include "client/chat/ChatRowRenderer.h"

namespace chat {

// A friend: the name, the unread badge or the pending "P"; selected, chat and delete.
class FriendlistItemRenderer : public ChatRowRenderer
{
    Q_OBJECT
public:
    using ChatRowRenderer::ChatRowRenderer;

    // The unread count above 0, replaced by "P" while the friendship is not confirmed.
    static QString badgeText(const QVariantMap& record);

    QString summary(const QVariantMap& record) const override;
    QString badge(const QVariantMap& record) const override { return badgeText(record); }
    QStringList actionCaptions(const QVariantMap& record) const override;

protected:
    void onAction(int control, const QModelIndex& index) override;
};

} // namespace chat
