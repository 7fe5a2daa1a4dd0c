#pragma once

#include "client/chat/UnreadRowRenderer.h"

namespace chat {

// A group: its title and unread badge (a group has no pending mark); selected, chat, home
// and leave.
class GrouplistItemRenderer : public UnreadRowRenderer
{
    Q_OBJECT
public:
    explicit GrouplistItemRenderer(IndexView* panel, QObject* parent = nullptr);

    static QString badgeText(const QVariantMap& record) { return unreadBadge(record); }

protected:
    void onAction(int control, const QModelIndex& index) override;
};

} // namespace chat
