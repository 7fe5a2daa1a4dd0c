// The ads of the playing item: starting and ending them, and the ads that take over the
// player area (full screen) or shrink the player to make room beside it.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/AdsView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"

namespace {
// The free strip beside a resized player: 15 % of the container, whole pixels.
constexpr int kResizeShare = 15;

int placementOf(const PlayerEvent& event, const AdsContentPtr& ads)
{
    if (ads)
        return ads->ads_mode;
    bool ok = false;
    const int mode = event.message.value(QStringLiteral("ads_mode")).toInt(&ok);
    return ok ? mode : -1;
}
} // namespace

void MainController::startAds()
{
    if (!instance)
        return;
    OverlayPlayerView* overlay = instance->overlayPlayer;
    if (overlay->adsList().isEmpty())
        return;
    // The slots are placed by the overlay's size: it must be final first.
    instance->completeLayout();
    overlay->show();
    overlay->startAds();
}

void MainController::stopAds()
{
    if (!instance)
        return;
    instance->overlayPlayer->stopAllAds();
    instance->mainPlayer->resizePlayer();
    if (instance->playerControl->currentState() == PlayerControl::adsState)
        onMainPlayerHaveToResumedEvent();
}

void MainController::onMainPlayerHaveToPauseEvent(const QString&)
{
    if (!instance)
        return;
    PlayerControl* bar = instance->playerControl;
    // A second hold keeps the state to return to.
    if (bar->currentState() != PlayerControl::adsState)
        bar->lastState = bar->currentState();
    bar->setCurrentState(PlayerControl::adsState);
    holdMainVod(true);
}

void MainController::onMainPlayerHaveToResumedEvent(const QString&)
{
    if (!instance)
        return;
    PlayerControl* bar = instance->playerControl;
    bar->setCurrentState(bar->lastState);
    holdMainVod(false);
}

void MainController::holdMainVod(bool hold)
{
    PlayerView* player = instance->mainPlayer;
    if (player->mode != PlayerView::MODE_VOD)
        return;
    if (hold)
        player->pause();
    else if (player->isPause)
        player->playResume(0);
}

void MainController::hidePipForAds(bool stopOthers)
{
    PipView* pip = instance->pipComponent;
    pip->hide();
    if (pip->mode == PlayerView::MODE_VOD) {
        pip->pause();
    } else if (stopOthers) {
        pip->stop();
        // It does not come back: the sound is the main player's again.
        switchSoundToMainPlayer();
    }
}

void MainController::restorePipAfterAds()
{
    PipView* pip = instance->pipComponent;
    if (!pip->isConnected())
        return;
    pip->show();
    if (pip->mode == PlayerView::MODE_VOD)
        pip->playResume();
}

void MainController::onAdsPlayerStatusEvent(const PlayerEvent& event)
{
    if (!instance)
        return;
    const AdsContentPtr ads = AdsView::adsOf(event.message);
    const int placement = placementOf(event, ads);
    PlayerControl* bar = instance->playerControl;
    PlayerView* player = instance->mainPlayer;
    const int dx = instance->width() * kResizeShare / 100;
    const int dy = instance->height() * kResizeShare / 100;

    if (event.code == PlayerEvent::ONPLAY_ADS) {
        if (placement == AdsContent::FULLSCREEN) {
            if (ads && ads->content) {
                bar->seekTimeAdsMax = ads->content->video_duration.value();
                bar->adsTitle = ads->ads_title.toString();
            }
            onMainPlayerHaveToPauseEvent();
            hidePipForAds(true);
        } else if (placement == AdsContent::RESIZE_LEFT) {
            player->resizePlayer(1, dx, dy);
        } else if (placement == AdsContent::RESIZE_RIGHT) {
            player->resizePlayer(2, dx, dy);
            hidePipForAds(false);
        }
    } else if (event.code == PlayerEvent::ONPLAYING_ADS) {
        bar->seekTimeAds = event.message.value(QStringLiteral("seektime")).toDouble();
        const QVariant max = event.message.value(QStringLiteral("seektimemax"));
        if (max.isValid() && !max.isNull())
            bar->seekTimeAdsMax = max.toDouble();
    } else if (event.code == PlayerEvent::ONSTOP_ADS) {
        if (placement == AdsContent::FULLSCREEN) {
            // Only while the ad still holds the bar: a later report may have taken it back.
            if (bar->currentState() == PlayerControl::adsState)
                bar->setCurrentState(bar->lastState);
            holdMainVod(false);
            restorePipAfterAds();
        } else if (placement == AdsContent::RESIZE_LEFT) {
            player->resizePlayer();
        } else if (placement == AdsContent::RESIZE_RIGHT) {
            player->resizePlayer();
            restorePipAfterAds();
        }
    }
}
