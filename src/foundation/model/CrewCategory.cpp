/*
 * Reads a named group of crew members from JSON and writes it back as a JSON object.
 */
#include "foundation/model/CrewCategory.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

CrewCategory::CrewCategory(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(crew_category_id, "crew_category_id"_L1);
    r.text(category_name, "category_name"_L1);
    // Read from crew_list but stored as crewList, while the id and name keep their keys.
    r.list(crewList, "crew_list"_L1);
}

QJsonObject CrewCategory::toStored() const
{
    return RecordWriter()
        .put("crew_category_id"_L1, crew_category_id)
        .put("category_name"_L1, category_name)
        .put("crewList"_L1, crewList)
        .object();
}
