/*
 * Holds one survey in a panel that stays hidden until something shows it.
 */
#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Survey.h"

// The audience poll.
class SurveyView : public PanelFrame
{
    Q_OBJECT
public:
    explicit SurveyView(QWidget* parent = nullptr) : PanelFrame(parent) { hide(); }

    SurveyPtr survey;
};
