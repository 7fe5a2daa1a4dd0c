/*
 * Sets up a group row with its title and three actions, and routes a pressed action by its index:
 * 0 opens the chat, 1 the group's home, any other leaves the group.
 */
#include "client/chat/GrouplistItemRenderer.h"

#include "client/chat/IndexView.h"

namespace chat {

GrouplistItemRenderer::GrouplistItemRenderer(IndexView* panel, QObject* parent)
    : UnreadRowRenderer(panel, parent, {QStringLiteral("group_title")},
                        {QStringLiteral("chat"), QStringLiteral("grouphome"), QStringLiteral("leavegroup")})
{
}

void GrouplistItemRenderer::onAction(int control, const QModelIndex&)
{
    IndexView* p = panel();
    if (!p)
        return;
    if (control == 0) {
        p->onGroupChatClicked();
        return;
    }
    // The group pages return to the group list.
    p->lastState = IndexView::groupListState;
    // The operation goes by name and gets the panel's selected group, not the index passed in.
    p->callGroupOperation(control == 1 ? "onGroupHomeClicked" : "onLeaveGroupClicked",
                          p->selectedGroupRow());
}

} // namespace chat
