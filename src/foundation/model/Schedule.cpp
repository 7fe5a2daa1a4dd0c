#include "foundation/model/Schedule.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Schedule::Schedule(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(schedule_id, "schedule_id"_L1);
    r.text(channel_id, "channel_id"_L1);
    r.text(program_id, "program_id"_L1);
    r.text(content_id, "content_id"_L1);
    r.integer(duration, "duration"_L1);
    r.text(program_name, "program_name"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.integer(schedule_type_id, "schedule_type_id"_L1, 1);
    r.text(start_time_text, "start_time_text"_L1);
    r.text(end_time_text, "end_time_text"_L1);
    r.integer(enable_record, "enable_record"_L1);
    r.integer(enable_remove, "enable_remove"_L1);
    r.integer(enable_play, "enable_play"_L1);
    r.text(schedule_date, "schedule_date"_L1);
    r.integer(status, "status"_L1);
    r.text(table_ref, "table_ref"_L1);
    r.integer(isnow, "isnow"_L1);
    r.list(scheduleList, "schedule_list"_L1);
}

QJsonObject Schedule::toStored() const
{
    return RecordWriter()
        .put("schedule_id"_L1, schedule_id)
        .put("channel_id"_L1, channel_id)
        .put("program_id"_L1, program_id)
        .put("content_id"_L1, content_id)
        .put("duration"_L1, duration)
        .put("program_name"_L1, program_name)
        .put("thumbnail"_L1, thumbnail)
        .put("schedule_type_id"_L1, schedule_type_id)
        .put("start_time_text"_L1, start_time_text)
        .put("end_time_text"_L1, end_time_text)
        .put("enable_record"_L1, enable_record)
        .put("enable_remove"_L1, enable_remove)
        .put("enable_play"_L1, enable_play)
        .put("schedule_date"_L1, schedule_date)
        .put("status"_L1, status)
        .put("table_ref"_L1, table_ref)
        .put("isnow"_L1, isnow)
        .put("scheduleList"_L1, scheduleList)
        .object();
}
