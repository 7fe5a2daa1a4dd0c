#include "foundation/model/TVod.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

TVod::TVod(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(tvod_date, "tvod_date"_L1);
    r.list(scheduleList, "schedule_list"_L1);
}

QJsonObject TVod::toStored() const
{
    return RecordWriter()
        .put("tvod_date"_L1, tvod_date)
        .put("scheduleList"_L1, scheduleList)
        .object();
}
