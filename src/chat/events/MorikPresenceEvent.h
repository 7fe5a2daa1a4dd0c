/*
 * Carries the data of one chat presence or group invitation to its listeners as plain text fields.
 * The constructor hands only the event type to Event and leaves the fields null, so the code that
 * creates the event fills in those that apply.
 */
#pragma once

#include "foundation/event/Event.h"

// A presence (friend request and its answers) or a group invitation and its answers.
class MorikPresenceEvent : public Event
{
public:
    // The text of each constant repeats its own name, and QString compares case-sensitively, so a
    // text from elsewhere must match it exactly.
    static inline const QString onNewInvitation = QStringLiteral("onNewInvitation");
    static inline const QString onGroupInvitation = QStringLiteral("onGroupInvitation");

    static inline const QString typeFriendRequest = QStringLiteral("typeFriendRequest");
    static inline const QString typeFriendAccept = QStringLiteral("typeFriendAccept");
    static inline const QString typeUnFriend = QStringLiteral("typeUnFriend");
    static inline const QString typeFriendReject = QStringLiteral("typeFriendReject");
    static inline const QString typeGroupInvitationAccept =
        QStringLiteral("typeGroupInvitationAccept");
    static inline const QString typeGroupInvitationReject =
        QStringLiteral("typeGroupInvitationReject");
    static inline const QString typeGroupLeave = QStringLiteral("typeGroupLeave");
    static inline const QString typeGroupInvitationRequest =
        QStringLiteral("typeGroupInvitationRequest");

    explicit MorikPresenceEvent(const QString& type) : Event(type) {}

    QString accountID;
    QString text;
    QString accountServiceName; // the sender's address as the server stamped it
    QString accountName;
    // A separate field from invitationID below: the names differ only in case, and filling one
    // leaves the other null.
    QString invitationId;
    QString invitationType;
    QString groupID;
    QString groupName;
    QString invitationID;
    QString presenceType;
};
