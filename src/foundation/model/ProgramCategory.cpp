#include "foundation/model/ProgramCategory.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

ProgramCategory::ProgramCategory(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(program_category_id, "program_category_id"_L1);
    r.text(category_name, "category_name"_L1);
    r.list(vodList, "vod_list"_L1);
}

QJsonObject ProgramCategory::toStored() const
{
    return RecordWriter()
        .put("program_category_id"_L1, program_category_id)
        .put("category_name"_L1, category_name)
        .put("vodList"_L1, vodList)
        .object();
}
