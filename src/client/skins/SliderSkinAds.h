#pragma once

#include "client/skins/SliderSkin.h"

// The look of the ad-progress bar: its own track and data tip, and no thumb, since the bar
// only shows how far the ad has played.
class SliderSkinAds : public SliderSkin
{
    Q_OBJECT
public:
    explicit SliderSkinAds(QSlider* host = nullptr);
};
