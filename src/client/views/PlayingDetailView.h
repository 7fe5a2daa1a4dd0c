#pragma once

#include "client/components/PanelFrame.h"

// The now-playing detail of the last viewed channel or programme.
class PlayingDetailView : public PanelFrame
{
    Q_OBJECT
public:
    explicit PlayingDetailView(QWidget* parent = nullptr) : PanelFrame(parent) { hide(); }

    void showDetail() {}
};
