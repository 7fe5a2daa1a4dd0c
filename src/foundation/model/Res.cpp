#include "foundation/model/Res.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Res::Res(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(res_id, "res_id"_L1);
    r.text(res_name, "res_name"_L1);
    r.real(bw_min, "bw_min"_L1, 100);
    r.integer(available, "available"_L1);
    r.text(connection_url, "connection_url"_L1);
    r.text(stream_name, "stream_name"_L1);
}

QJsonObject Res::toStored() const
{
    return RecordWriter()
        .put("res_id"_L1, res_id)
        .put("res_name"_L1, res_name)
        .put("bw_min"_L1, bw_min)
        .put("available"_L1, available)
        .put("connection_url"_L1, connection_url)
        .put("stream_name"_L1, stream_name)
        .object();
}
