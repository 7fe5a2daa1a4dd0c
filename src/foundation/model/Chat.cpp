/*
 * Reads one chat line from JSON and writes it back under the same eight keys, so a copy made
 * through toStored finds each field again.
 */
#include "foundation/model/Chat.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

// ChatMessage finds a line by chat_id, or by account_id, session_id and message together, so these
// keys decide which lines count as the same.
Chat::Chat(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(chat_id, "chat_id"_L1);
    r.text(session_id, "session_id"_L1);
    r.text(account_id, "account_id"_L1);
    r.text(chat_date, "chat_date"_L1);
    r.text(message, "message"_L1);
    r.text(status, "status"_L1);
    r.text(display_name, "display_name"_L1);
    r.text(channel_name, "channel_name"_L1);
}

QJsonObject Chat::toStored() const
{
    return RecordWriter()
        .put("chat_id"_L1, chat_id)
        .put("session_id"_L1, session_id)
        .put("account_id"_L1, account_id)
        .put("chat_date"_L1, chat_date)
        .put("message"_L1, message)
        .put("status"_L1, status)
        .put("display_name"_L1, display_name)
        .put("channel_name"_L1, channel_name)
        .object();
}
