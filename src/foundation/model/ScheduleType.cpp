#include "foundation/model/ScheduleType.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

ScheduleType::ScheduleType(const QJsonValue& value)
{
    RecordReader r(value);
    r.integer(schedule_type_id, "schedule_type_id"_L1, 1);
    r.text(schedule_type_name, "schedule_type_name"_L1);
    r.text(thumbnail, "thumbnail"_L1);
}

QJsonObject ScheduleType::toStored() const
{
    return RecordWriter()
        .put("schedule_type_id"_L1, schedule_type_id)
        .put("schedule_type_name"_L1, schedule_type_name)
        .put("thumbnail"_L1, thumbnail)
        .object();
}
