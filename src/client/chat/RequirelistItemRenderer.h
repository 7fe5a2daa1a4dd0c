#pragma once

#include "client/chat/ChatRowRenderer.h"

namespace chat {

// A received invitation: who asks for what; selected, accept and ignore.
class RequirelistItemRenderer : public ChatRowRenderer
{
    Q_OBJECT
public:
    using ChatRowRenderer::ChatRowRenderer;

    // The invitation sentence `require_title`.
    static QString requireTitle(const QVariantMap& record);
    static bool isGroupInvitation(const QVariantMap& record);

    QString summary(const QVariantMap& record) const override { return requireTitle(record); }
    QStringList actionCaptions(const QVariantMap& record) const override;
    int summaryLines() const override { return 2; }

protected:
    void onAction(int control, const QModelIndex& index) override;
};

} // namespace chat
