#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// A direction label of a channel: a name with an arrow turned by some degrees.
class ArrowDirection
{
public:
    ArrowDirection() = default;
    explicit ArrowDirection(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit ArrowDirection(const ArrowDirection& other)
        : ArrowDirection(QJsonValue(other.toStored()))
    {
    }
    ArrowDirection& operator=(const ArrowDirection&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> channel_id;
    QProperty<Text> direction_id;
    QProperty<Text> direction_name;
    QProperty<int> direction_degrees{};
    QProperty<Text> title;
    QProperty<Text> description;
};

using ArrowDirectionPtr = std::shared_ptr<ArrowDirection>;
