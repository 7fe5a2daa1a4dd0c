/*
 * Gathers chat lines into one bubble, replaces a line in place and finds a line again.
 */
#include "foundation/model/ChatMessage.h"

ChatMessage::ChatMessage(const ChatPtr& first)
{
    addMessage(first);
}

// Copies the values as they are now: a later change to the line does not reach the header.
void ChatMessage::takeHeader(const Chat& line)
{
    session_id = line.session_id.value();
    account_id = line.account_id.value();
    display_name = line.display_name.value();
    chat_date = line.chat_date.value();
}

void ChatMessage::addMessage(const ChatPtr& line)
{
    if (!line)
        return;
    // The list is changed in a copy and assigned back, so observers of listChat get the finished
    // list, with the header already set.
    RecordList<Chat> lines = listChat.value();
    if (lines.isEmpty())
        takeHeader(*line);
    lines.append(line);
    listChat = std::move(lines);
}

void ChatMessage::overrideMessage(const ChatPtr& line, int index)
{
    RecordList<Chat> lines = listChat.value();
    if (!line || lines.isEmpty())
        return;
    takeHeader(*line);
    // With three lines, index 1 replaces the middle one, while -1 or 3 replaces the third. last()
    // needs a non-empty list, which the check above ensures.
    if (index >= 0 && index < lines.size())
        lines[index] = line;
    else
        lines.last() = line;
    listChat = std::move(lines);
}

// An empty chatId gives false, even when the bubble holds lines without an id.
bool ChatMessage::containChat(const QString& chatId) const
{
    for (const ChatPtr& c : listChat.value())
        if (!c->chat_id.value().isEmpty() && c->chat_id.value() == chatId)
            return true;
    return false;
}

int ChatMessage::indexOfChat(const ChatPtr& line) const
{
    if (!line)
        return -1;
    const RecordList<Chat>& lines = listChat.value();
    // Both tests run on a line before the next one is tried, so an earlier match by account,
    // session and message wins over a later match by id.
    for (int i = 0; i < lines.size(); ++i) {
        const Chat& c = *lines[i];
        if (!c.chat_id.value().isEmpty() && c.chat_id.value() == line->chat_id.value())
            return i;
        if (c.account_id.value() == line->account_id.value() &&
            c.session_id.value() == line->session_id.value() &&
            c.message.value() == line->message.value())
            return i;
    }
    return -1;
}
