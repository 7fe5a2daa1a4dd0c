/*
 * Compares account ids to tell own messages from others.
 */
#pragma once

#include "chat/models/ChatMessageBodyModel.h"

// One row of a conversation list.
struct ChatMessageItem
{
    ChatMessageBodyModelPtr chatMessageBody;
    QString loggedin_account_id;
    QString account_id;
    QString account_name;

    // Without the empty check, two unset ids would count as a match.
    bool isOwn() const { return !account_id.isEmpty() && account_id == loggedin_account_id; }
};
