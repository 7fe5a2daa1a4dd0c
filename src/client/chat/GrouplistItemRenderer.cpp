#include "client/chat/GrouplistItemRenderer.h"

#include "client/chat/IndexView.h"

namespace chat {

QString GrouplistItemRenderer::badgeText(const QVariantMap& record)
{
    bool whole = false;
    const int count = record.value(QStringLiteral("count_unread")).toString().toInt(&whole);
    return whole && count > 0 ? QString::number(count) : QString();
}

QString GrouplistItemRenderer::summary(const QVariantMap& record) const
{
    return record.value(QStringLiteral("group_title")).toString();
}

QStringList GrouplistItemRenderer::actionCaptions(const QVariantMap&) const
{
    return {translated(QStringLiteral("chat")), translated(QStringLiteral("grouphome")), translated(QStringLiteral("leavegroup"))};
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
    p->callGroupOperation(control == 1 ? "onGroupHomeClicked" : "onLeaveGroupClicked",
                          p->selectedGroupRow());
}

} // namespace chat
