#pragma once

#include "client/skins/SliderTrackSkin.h"

// The track of the ad-progress bar: the played part in a warm colour, so the ad's bar is
// not mistaken for the item's seek bar.
class SliderTrackSkinAds : public SliderTrackSkin
{
protected:
    QColor playedColor() const override { return QColor(0xf2, 0xb1, 0x34); }
};
