#include "foundation/model/Genre.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Genre::Genre(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(genre_id, "genre_id"_L1);
    r.text(genre_name, "genre_name"_L1);
}

QJsonObject Genre::toStored() const
{
    return RecordWriter().put("genre_id"_L1, genre_id).put("genre_name"_L1, genre_name).object();
}
