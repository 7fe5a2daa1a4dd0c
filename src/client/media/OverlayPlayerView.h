#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/AdsContent.h"
#include "foundation/model/RecordList.h"

#include <QWidget>

// The ads over the main player; it reports through "onAdsPlayingdEvent" (a PlayerEvent).
// Transparent: taps on its bare area reach the root container's tap rule.
class OverlayPlayerView : public QWidget, public EventDispatcher
{
    Q_OBJECT
public:
    explicit OverlayPlayerView(QWidget* parent = nullptr);

    const RecordList<AdsContent>& adsList() const { return m_adsList; }
    // Stops every running ad first.
    void setAdsList(RecordList<AdsContent> list);

    QString token;
    double curSeekTime = 0;

    void startAds();
    // Stops the check and every slot without reports; the position goes back to 0.
    void stopAllAds();

private:
    RecordList<AdsContent> m_adsList;
};
