/*
 * Reads a crew member's id and name from JSON and writes both back under the same keys.
 */
#include "foundation/model/Crew.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Crew::Crew(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(crew_id, "crew_id"_L1);
    r.text(crew_name, "crew_name"_L1);
}

QJsonObject Crew::toStored() const
{
    return RecordWriter().put("crew_id"_L1, crew_id).put("crew_name"_L1, crew_name).object();
}
