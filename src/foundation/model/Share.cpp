#include "foundation/model/Share.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Share::Share(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(share_id, "share_id"_L1);
    r.text(share_name, "share_name"_L1);
    r.text(share_account, "share_account"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.text(api_url, "api_url"_L1);
    r.text(share_url, "share_url"_L1);
    r.text(title, "title"_L1);
    r.text(description, "description"_L1);
    r.text(tag, "tag"_L1);
}

QJsonObject Share::toStored() const
{
    return RecordWriter()
        .put("share_id"_L1, share_id)
        .put("share_name"_L1, share_name)
        .put("share_account"_L1, share_account)
        .put("thumbnail"_L1, thumbnail)
        .put("api_url"_L1, api_url)
        .put("share_url"_L1, share_url)
        .put("title"_L1, title)
        .put("description"_L1, description)
        .put("tag"_L1, tag)
        .object();
}
