#include "foundation/model/AdsContent.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

AdsContent::AdsContent(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(ads_id, "ads_id"_L1);
    r.text(ads_title, "ads_title"_L1);
    r.integer(ads_mode, "ads_mode"_L1);
    r.integer(ads_player_role, "ads_player_role"_L1);
    r.integer(ads_pos_x, "ads_pos_x"_L1);
    r.integer(ads_pos_y, "ads_pos_y"_L1);
    r.integer(ads_size_width, "ads_width"_L1);
    r.integer(ads_size_height, "ads_height"_L1);
    r.integer(startTime, "start_time"_L1);
    r.integer(duration, "duration"_L1);
    r.trueText(enableSkip, "enable_skip"_L1);
    r.integer(enableSkipTime, "enable_skip_time"_L1, 60);
    r.record(content, "content"_L1);
    r.text(url_target, "url_target"_L1);
    r.text(content_type, "content_type"_L1, u"video"_s);
    r.text(connection_url, "connection_url"_L1);
    r.text(stream_name, "stream_name"_L1);
    r.text(image_url, "image_url"_L1);
    r.text(text, "text"_L1);
}

QJsonObject AdsContent::toStored() const
{
    return RecordWriter()
        .put("ads_id"_L1, ads_id)
        .put("ads_title"_L1, ads_title)
        .put("ads_mode"_L1, ads_mode)
        .put("ads_player_role"_L1, ads_player_role)
        .put("ads_pos_x"_L1, ads_pos_x)
        .put("ads_pos_y"_L1, ads_pos_y)
        .put("ads_size_width"_L1, ads_size_width)
        .put("ads_size_height"_L1, ads_size_height)
        .put("startTime"_L1, startTime)
        .put("duration"_L1, duration)
        .putTrueText("enableSkip"_L1, enableSkip)
        .put("enableSkipTime"_L1, enableSkipTime)
        .putRecord("content"_L1, content)
        .put("url_target"_L1, url_target)
        .put("content_type"_L1, content_type)
        .put("connection_url"_L1, connection_url)
        .put("stream_name"_L1, stream_name)
        .put("image_url"_L1, image_url)
        .put("text"_L1, text)
        .object();
}
