/*
 * A plain panel that adds two icon size bounds, 50 and 150, to PanelFrame.
 */
#pragma once

#include "client/components/PanelFrame.h"

// The settings panel.
class SettingView : public PanelFrame
{
    Q_OBJECT
public:
    static constexpr int minIconSize = 50;
    static constexpr int maxIconSize = 150;

    explicit SettingView(QWidget* parent = nullptr) : PanelFrame(parent) {}
};
