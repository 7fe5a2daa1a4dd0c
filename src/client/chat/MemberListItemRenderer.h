#pragma once

#include "client/chat/ChatRowRenderer.h"

namespace chat {

// A member of the chosen group: the name; selected, one control that opens the
// conversation with a friend or asks a stranger for friendship.
class MemberListItemRenderer : public ChatRowRenderer
{
    Q_OBJECT
public:
    using ChatRowRenderer::ChatRowRenderer;

    // "true" as text or the value true.
    static bool isFriend(const QVariantMap& record);

    QString summary(const QVariantMap& record) const override;
    QStringList actionCaptions(const QVariantMap& record) const override;

protected:
    void onAction(int control, const QModelIndex& index) override;
};

} // namespace chat
