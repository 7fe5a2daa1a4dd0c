#include "foundation/model/Survey.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Survey::Survey(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(survey_id, "survey_id"_L1);
    r.text(survey_text, "survey_text"_L1);
    r.list(questList, "quest_list"_L1);
}

QJsonObject Survey::toStored() const
{
    return RecordWriter()
        .put("survey_id"_L1, survey_id)
        .put("survey_text"_L1, survey_text)
        .put("questList"_L1, questList)
        .object();
}
