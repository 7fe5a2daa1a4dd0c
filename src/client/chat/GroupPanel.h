#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class QListView;

namespace chat {

class ChatDialogHost;
class ChatMessage;

// What the group pages ask of the chat panel that hosts them.
class GroupPanel
{
public:
    virtual ~GroupPanel() = default;

    // The own chat account id; empty when no chat account is stored.
    virtual QString ownAccountId() const = 0;
    virtual void setGroupState(const QString& state) = 0;
    virtual QString lastState() const = 0;
    virtual void setLastState(const QString& state) = 0;
    // The panel's notice line: an empty text clears it; 0 seconds keeps it until replaced.
    virtual void groupNotice(const QString& text, int seconds) = 0;
    // The panel's friend and group records, in their list order.
    virtual QList<QVariantMap> friendRecords() const = 0;
    virtual QList<QVariantMap> groupRecords() const = 0;
    // The group list from the table again.
    virtual void reloadGroups() = 0;
    virtual ChatMessage* openedConversation() const = 0;
    // A member row: the conversation with a friend, or the friendship offered to another.
    virtual void openMemberConversation(const QVariantMap& member) = 0;
    virtual void askMemberFriendship(const QVariantMap& member) = 0;
    virtual ChatDialogHost* groupDialogs() = 0;
    // The panel's member list and invite list (over ChatListModels, drawn by their rows),
    // which the pages take into their layouts; none: the pages make their own.
    virtual QListView* memberListView() { return nullptr; }
    virtual QListView* addMemberListView() { return nullptr; }
};

} // namespace chat
