/*
 * Reads a channel's direction label from JSON and writes it back under the same six keys, so the
 * object from toStored can be fed to the constructor again, which is how the header copies a
 * label.
 */
#include "foundation/model/ArrowDirection.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

// A key renamed here has to be renamed in toStored as well, or a copied label loses that field.
ArrowDirection::ArrowDirection(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(channel_id, "channel_id"_L1);
    r.text(direction_id, "direction_id"_L1);
    r.text(direction_name, "direction_name"_L1);
    r.integer(direction_degrees, "direction_degrees"_L1);
    r.text(title, "title"_L1);
    r.text(description, "description"_L1);
}

QJsonObject ArrowDirection::toStored() const
{
    return RecordWriter()
        .put("channel_id"_L1, channel_id)
        .put("direction_id"_L1, direction_id)
        .put("direction_name"_L1, direction_name)
        .put("direction_degrees"_L1, direction_degrees)
        .put("title"_L1, title)
        .put("description"_L1, description)
        .object();
}
