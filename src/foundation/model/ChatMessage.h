#pragma once

#include "foundation/model/Chat.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QProperty>
#include <memory>

// One bubble of the public chat: a run of consecutive lines of one sender. Built from its
// first line; the sender and date are those of the run's first line.
class ChatMessage
{
public:
    explicit ChatMessage(const ChatPtr& first);
    ChatMessage(const ChatMessage&) = delete;
    ChatMessage& operator=(const ChatMessage&) = delete;

    void addMessage(const ChatPtr& line);
    // Puts the line in place of the one at index, or of the last one when index is out of
    // range; takes its sender and date. Does nothing on an empty bubble.
    void overrideMessage(const ChatPtr& line, int index = -1);
    bool containChat(const QString& chatId) const;
    // The first line with the same non-empty chat_id, or with the same account, session
    // and message; -1 when none.
    int indexOfChat(const ChatPtr& line) const;

    QProperty<Text> session_id;
    QProperty<Text> account_id;
    QProperty<Text> display_name;
    QProperty<Text> chat_date;
    QProperty<RecordList<Chat>> listChat;

private:
    void takeHeader(const Chat& line);
};

using ChatMessagePtr = std::shared_ptr<ChatMessage>;
