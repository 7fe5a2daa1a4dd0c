/*
 * Reads one comment from JSON and writes it back as a JSON object.
 */
#include "foundation/model/Comment.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Comment::Comment(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(comment_id, "comment_id"_L1);
    r.text(comment_text, "comment_text"_L1);
    // The answer calls this customer_name, while toStored writes it under the field's own name,
    // display_name.
    r.text(display_name, "customer_name"_L1);
    r.text(created, "created"_L1);
}

QJsonObject Comment::toStored() const
{
    return RecordWriter()
        .put("comment_id"_L1, comment_id)
        .put("comment_text"_L1, comment_text)
        .put("display_name"_L1, display_name)
        .put("created"_L1, created)
        .object();
}
