#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/SurveyQuestion.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// An audience poll: one question with its answer options in the server's order.
class Survey
{
public:
    Survey() = default;
    explicit Survey(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Survey(const Survey& other) : Survey(QJsonValue(other.toStored())) {}
    Survey& operator=(const Survey&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> survey_id;
    QProperty<Text> survey_text;
    QProperty<RecordList<SurveyQuestion>> questList;
};

using SurveyPtr = std::shared_ptr<Survey>;
