#pragma once

#include "client/chat/ChatRowRenderer.h"

namespace chat {

// A friend who may be invited into the chosen group: the name, and the chosen mark while
// selected (several may be).
class AddMemberListItemRenderer : public ChatRowRenderer
{
    Q_OBJECT
public:
    using ChatRowRenderer::ChatRowRenderer;

    QString summary(const QVariantMap& record) const override;
    bool showsChosenMark() const override { return true; }
};

} // namespace chat
