#pragma once

#include "client/chat/ChatRowRenderer.h"

namespace chat {

// A row of an entry that counts unread messages (a friend, a group): its name, the count as
// its badge and, selected, the action line of its controls.
class UnreadRowRenderer : public ChatRowRenderer
{
    Q_OBJECT
public:
    // The name is the first non-empty one of nameFields; the controls' captions are the
    // texts of captionKeys.
    UnreadRowRenderer(IndexView* panel, QObject* parent, QStringList nameFields, QStringList captionKeys);

    // The unread count when it is a whole number above 0, else empty.
    static QString unreadBadge(const QVariantMap& record);

    QString summary(const QVariantMap& record) const override;
    QString badge(const QVariantMap& record) const override { return unreadBadge(record); }
    QStringList actionCaptions(const QVariantMap& record) const override;

private:
    QStringList m_nameFields;
    QStringList m_captionKeys;
};

} // namespace chat
