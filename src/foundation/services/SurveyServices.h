#pragma once

#include "foundation/services/RequestingService.h"

// The audience poll: the poll of a channel and the viewer's answer.
class SurveyServices : public RequestingService
{
    Q_OBJECT
public:
    static inline const QString SURVEY_LIST_PROCESSING = QStringLiteral("HTTPSurveyListProcessing");
    static inline const QString SURVEY_LIST_COMPLETED = QStringLiteral("HTTPSurveyListCompleted");
    static inline const QString SURVEY_SAVE_PROCESSING = QStringLiteral("HTTPSurveySaveProcessing");
    static inline const QString SURVEY_SAVE_COMPLETED = QStringLiteral("HTTPSurveySaveCompleted");

    static SurveyServices* getInstance();
    explicit SurveyServices(QObject* parent = nullptr) : RequestingService(parent) {}

    // Callers send channel_id; the answer's "survey_list" is one poll object.
    void getSurveyList(const FieldMap& params);
    // Callers send survey_id and quest_number (the picked option's order_number).
    void surveySave(const FieldMap& params);

private:
    void request(const QString& path, const FieldMap& params, const QString& processing,
                 const QString& completion);
};
