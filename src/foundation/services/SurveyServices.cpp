/*
 * Posts the poll requests through one helper, request, which announces the operation with its
 * processing event and has the decoded answer dispatched under its completion type.
 */
#include "foundation/services/SurveyServices.h"

#include "foundation/services/Config.h"

SurveyServices* SurveyServices::getInstance()
{
    static SurveyServices* instance = new SurveyServices;
    return instance;
}

void SurveyServices::request(const QString& path, const FieldMap& params, const QString& processing,
                             const QString& completion)
{
    post(QUrl(Config::BASE_PATH + path), params, carrying(completion));
    // Dispatched after post returns, so listeners run with the request already handed over.
    dispatchPlain(processing);
}

void SurveyServices::getSurveyList(const FieldMap& params)
{
    request(QStringLiteral("survey/survey_list"), params, SURVEY_LIST_PROCESSING,
            SURVEY_LIST_COMPLETED);
}

void SurveyServices::surveySave(const FieldMap& params)
{
    request(QStringLiteral("survey/survey_save"), params, SURVEY_SAVE_PROCESSING,
            SURVEY_SAVE_COMPLETED);
}
