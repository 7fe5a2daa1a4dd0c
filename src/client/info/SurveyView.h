#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Survey.h"

class InfoRequest;
class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;

// The audience poll: one question, a single-choice list of its answers, send and close.
class SurveyView : public PanelFrame
{
    Q_OBJECT
public:
    explicit SurveyView(QWidget* parent = nullptr);

    // Replaces the whole content; no answer is chosen.
    SurveyPtr survey() const { return m_survey; }
    void setSurvey(SurveyPtr survey);

    // Sends the chosen answer; nothing without a choice.
    void submit();
    // Returns the root container to its default state, which hides the panel.
    void closePanel();

    QLabel* question;
    QListView* surveyList;
    QPushButton* btSubmit;
    QPushButton* btClose;

Q_SIGNALS:
    void closed();

private:
    SurveyPtr m_survey;
    QStandardItemModel* m_answers;
    InfoRequest* m_request;
};
