#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// One line of a channel's public chat.
class Chat
{
public:
    Chat() = default;
    explicit Chat(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Chat(const Chat& other) : Chat(QJsonValue(other.toStored())) {}
    Chat& operator=(const Chat&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> chat_id;
    QProperty<Text> session_id;
    QProperty<Text> account_id;
    QProperty<Text> chat_date;
    QProperty<Text> message;
    QProperty<Text> status;
    QProperty<Text> display_name;
    QProperty<Text> channel_name;
};

using ChatPtr = std::shared_ptr<Chat>;
