#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// A photo of an item.
class Photo
{
public:
    Photo() = default;
    explicit Photo(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Photo(const Photo& other) : Photo(QJsonValue(other.toStored())) {}
    Photo& operator=(const Photo&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> content_id;
    QProperty<Text> filename;
    QProperty<Text> thumbnail;
};

using PhotoPtr = std::shared_ptr<Photo>;
