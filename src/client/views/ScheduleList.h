#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Channel.h"

// The programme-guide panel. Created, it puts its own three tabs into the edition record.
class ScheduleList : public PanelFrame
{
    Q_OBJECT
public:
    explicit ScheduleList(QWidget* parent = nullptr);

    // Loads the programme guide of the channel for the tab.
    void getScheduleList(ChannelPtr channel, int tabIndex);
};
