#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// One comment on an item.
class Comment
{
public:
    Comment() = default;
    explicit Comment(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Comment(const Comment& other) : Comment(QJsonValue(other.toStored())) {}
    Comment& operator=(const Comment&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> comment_id;
    QProperty<Text> comment_text;
    QProperty<Text> display_name;
    QProperty<Text> created;
};

using CommentPtr = std::shared_ptr<Comment>;
