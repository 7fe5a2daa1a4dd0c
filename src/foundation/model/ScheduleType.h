#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// One tab of the programme guide.
class ScheduleType
{
public:
    ScheduleType() = default;
    explicit ScheduleType(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit ScheduleType(const ScheduleType& other) : ScheduleType(QJsonValue(other.toStored())) {}
    ScheduleType& operator=(const ScheduleType&) = delete;

    QJsonObject toStored() const;

    QProperty<int> schedule_type_id{};
    QProperty<Text> schedule_type_name;
    QProperty<Text> thumbnail;
};

using ScheduleTypePtr = std::shared_ptr<ScheduleType>;
