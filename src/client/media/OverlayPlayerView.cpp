#include "client/media/OverlayPlayerView.h"

OverlayPlayerView::OverlayPlayerView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void OverlayPlayerView::setAdsList(RecordList<AdsContent> list)
{
    stopAllAds();
    m_adsList = std::move(list);
}

void OverlayPlayerView::startAds() {}

void OverlayPlayerView::stopAllAds()
{
    curSeekTime = 0;
}
