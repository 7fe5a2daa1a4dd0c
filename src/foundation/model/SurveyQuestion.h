#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>

// One answer option of an audience poll.
// A plain record: changing a field notifies nobody.
class SurveyQuestion
{
public:
    SurveyQuestion() = default;
    explicit SurveyQuestion(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit SurveyQuestion(const SurveyQuestion& other)
        : SurveyQuestion(QJsonValue(other.toStored()))
    {
    }
    SurveyQuestion& operator=(const SurveyQuestion&) = delete;

    QJsonObject toStored() const;

    int order_number{};
    Text quest_text;
};

using SurveyQuestionPtr = std::shared_ptr<SurveyQuestion>;
