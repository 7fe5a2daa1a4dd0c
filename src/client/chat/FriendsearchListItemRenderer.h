#pragma once

#include "client/chat/ChatRowRenderer.h"

namespace chat {

// A search result: the name and the add control, whose caption follows the record
// (add, the friend mark, or "Pending").
class FriendsearchListItemRenderer : public ChatRowRenderer
{
    Q_OBJECT
public:
    using ChatRowRenderer::ChatRowRenderer;

    // The caption of `addTitle`.
    static QString addTitle(const QVariantMap& record);

    QString summary(const QVariantMap& record) const override;
    QString trailingCaption(const QVariantMap& record) const override { return addTitle(record); }

    // Asks the panel to send a friend request for the record.
    void addFriend(const QVariantMap& record);

protected:
    void onTrailing(const QModelIndex& index) override;
};

} // namespace chat
