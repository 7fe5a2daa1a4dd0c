#include "foundation/model/SurveyQuestion.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

SurveyQuestion::SurveyQuestion(const QJsonValue& value)
{
    RecordReader r(value);
    r.integer(order_number, "order_number"_L1);
    r.text(quest_text, "quest_text"_L1);
}

QJsonObject SurveyQuestion::toStored() const
{
    return RecordWriter()
        .put("order_number"_L1, order_number)
        .put("quest_text"_L1, quest_text)
        .object();
}
