#include "foundation/model/Photo.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Photo::Photo(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(content_id, "content_id"_L1);
    r.text(filename, "filename"_L1);
    r.text(thumbnail, "thumbnail"_L1);
}

QJsonObject Photo::toStored() const
{
    return RecordWriter()
        .put("content_id"_L1, content_id)
        .put("filename"_L1, filename)
        .put("thumbnail"_L1, thumbnail)
        .object();
}
