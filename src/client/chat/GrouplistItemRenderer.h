#pragma once

#include "client/chat/ChatRowRenderer.h"

namespace chat {

// A group: its title and unread badge; selected, chat, home and leave.
class GrouplistItemRenderer : public ChatRowRenderer
{
    Q_OBJECT
public:
    using ChatRowRenderer::ChatRowRenderer;

    // The unread count above 0; a group has no pending mark.
    static QString badgeText(const QVariantMap& record);

    QString summary(const QVariantMap& record) const override;
    QString badge(const QVariantMap& record) const override { return badgeText(record); }
    QStringList actionCaptions(const QVariantMap& record) const override;

protected:
    void onAction(int control, const QModelIndex& index) override;
};

} // namespace chat
