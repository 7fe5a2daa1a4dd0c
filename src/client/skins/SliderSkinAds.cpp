/*
 * Supplies the slider skin with its own track and tip; the null thumb makes the base run the track
 * over the full width.
 */
#include "client/skins/SliderSkinAds.h"

#include "client/skins/SliderSkinAdsInnerClass0.h"
#include <QSlider>
#include "client/skins/SliderThumbSkin.h"
#include "client/skins/SliderTrackSkinAds.h"

SliderSkinAds::SliderSkinAds(QSlider* host)
    : SliderSkin(host, std::make_unique<SliderTrackSkinAds>(), nullptr,
                 [](QWidget* parent) { return new SliderSkinAdsInnerClass0(parent); })
{
}
