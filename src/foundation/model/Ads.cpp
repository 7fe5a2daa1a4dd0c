#include "foundation/model/Ads.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Ads::Ads(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(ads_schedule_id, "ads_schedule_id"_L1);
    r.text(apps_id, "apps_id"_L1);
    r.text(channel_id, "channel_id"_L1);
    r.text(publish_date, "publish_date"_L1);
    r.integer(duration, "duration"_L1);
    r.text(server_time, "server_time"_L1);
    r.text(ads_id, "ads_id"_L1);
    r.text(ads_title, "ads_title"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.text(message, "message"_L1);
}

QJsonObject Ads::toStored() const
{
    return RecordWriter()
        .put("ads_schedule_id"_L1, ads_schedule_id)
        .put("apps_id"_L1, apps_id)
        .put("channel_id"_L1, channel_id)
        .put("publish_date"_L1, publish_date)
        .put("duration"_L1, duration)
        .put("server_time"_L1, server_time)
        .put("ads_id"_L1, ads_id)
        .put("ads_title"_L1, ads_title)
        .put("thumbnail"_L1, thumbnail)
        .put("message"_L1, message)
        .object();
}
