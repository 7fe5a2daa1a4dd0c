#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// One programme-guide entry; on air when isnow is 1.
class Schedule
{
public:
    // Values of schedule_type_id.
    static constexpr int TYPE_REGULAR = 1;
    static constexpr int TYPE_TVOD = 2;
    static constexpr int TYPE_RECORD = 3;

    Schedule() = default;
    explicit Schedule(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Schedule(const Schedule& other) : Schedule(QJsonValue(other.toStored())) {}
    Schedule& operator=(const Schedule&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> schedule_id;
    QProperty<Text> channel_id;
    QProperty<Text> program_id;
    QProperty<Text> content_id;
    QProperty<int> duration{};
    QProperty<Text> program_name;
    QProperty<Text> thumbnail;
    QProperty<int> schedule_type_id{};
    QProperty<Text> start_time_text;
    QProperty<Text> end_time_text;
    QProperty<int> enable_record{};
    QProperty<int> enable_remove{};
    QProperty<int> enable_play{};
    QProperty<Text> schedule_date;
    QProperty<int> status{};
    QProperty<Text> table_ref;
    QProperty<int> isnow{};
    QProperty<RecordList<Schedule>> scheduleList;
};

using SchedulePtr = std::shared_ptr<Schedule>;
