#include "foundation/model/Trailer.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Trailer::Trailer(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(content_id, "content_id"_L1);
    r.text(title, "title"_L1);
    r.integer(video_duration, "video_duration"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.text(description, "description"_L1);
    r.text(prod_year, "prod_year"_L1);
}

QJsonObject Trailer::toStored() const
{
    return RecordWriter()
        .put("content_id"_L1, content_id)
        .put("title"_L1, title)
        .put("video_duration"_L1, video_duration)
        .put("thumbnail"_L1, thumbnail)
        .put("description"_L1, description)
        .put("prod_year"_L1, prod_year)
        .object();
}
