#pragma once

#include "client/skins/SliderSkinInnerClass0.h"

// The ad-progress bar's data tip: the seek bar's tip on the ad colour.
class SliderSkinAdsInnerClass0 : public SliderSkinInnerClass0
{
    Q_OBJECT
public:
    explicit SliderSkinAdsInnerClass0(QWidget* parent = nullptr) : SliderSkinInnerClass0(parent) {}

protected:
    QColor background() const override { return QColor(0x6b, 0x4a, 0x0c); }
};
