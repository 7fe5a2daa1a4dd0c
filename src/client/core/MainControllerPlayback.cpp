// Playback operations the control bar and the resolution picker call: stop, back to the
// product list, pause, resume, seek and the rendition choice.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/RunningText.h"
#include "client/info/CustomPlayerView.h"
#include "client/menu/VideoListView.h"
#include "client/info/WeatherInfo.h"
#include "foundation/services/AppsServices.h"

// Carries out what the control bar asks of the main player, keeping the bar's state in step with
// it. A full stop ends playback and then returns to the video list or shows the related items; a
// partial one, stop(false), is used before something else is played or when the app goes to the
// background. Pause, resume and seeking build on each other: a drag pauses at its start, and its
// end seeks and then resumes. Each call does nothing while there is no main view.
void MainController::stop(bool full)
{
    if (!instance)
        return;
    stopAds();
    PlayerView* player = instance->mainPlayer;
    if (!full) {
        // Cleared only on a partial stop, since a full stop hands this list to showRelatedList at
        // the end.
        player->relatedPlayList.clear();
        // An information view that takes over the player area stays.
        if (instance->customPlayer->isVisibleTo(instance))
            return;
    }
    PlayerControl* bar = instance->playerControl;
    if (AppsServices::getInstance()->isFeatureOn(AppsServices::FEATURE_QR)) {
        instance->btnqrCode->show();
        instance->setControlBarShown(true);
    }
    MainView::setIncludeInLayout(bar->btnShare, false);
    bar->btnShare->hide();
    instance->customPlayer->stop();
    player->hide();
    instance->appsImage->show();
    instance->overlayPlayer->hide();
    bar->setCurrentState(PlayerControl::stopState);
    player->stop();
    bar->weatherInfo->stopWeatherInfo();
    instance->runningText->stopRunningText();
    // Cancels a poll that is still waiting out its delay, so it can't open over a stopped player.
    stopTimerSurvery();
    if (bar->btnSetting)
        bar->btnSetting->setChecked(false);
    if (!full)
        return;
    // lastState is the screen noted when playback began, so a user who came from the video list
    // goes back there; the related items are offered only to on-demand playback started elsewhere.
    if (lastState == MainView::videoListState)
        backToVideoList();
    else if (player->mode == PlayerView::MODE_VOD)
        showRelatedList(player->relatedPlayList);
}

void MainController::backToVideoList()
{
    // The check is repeated here because this method can also be called without going through
    // stop.
    if (!instance || lastState != MainView::videoListState)
        return;
    instance->setCurrentState(MainView::videoListState);
    VideoListView* list = instance->videoListView;
    if (list->isFullscrren())
        list->setMaximize();
    else
        list->setMinimize();
}

void MainController::pause()
{
    if (!instance)
        return;
    instance->playerControl->setCurrentState(PlayerControl::pauseState);
    instance->mainPlayer->pause();
}

void MainController::playResume()
{
    if (!instance)
        return;
    instance->playerControl->setCurrentState(PlayerControl::vodState);
    instance->mainPlayer->playResume(0);
}

void MainController::seekBarChangeStart()
{
    if (!instance)
        return;
    // Set before pause, so the player already knows about the drag when it is paused.
    instance->mainPlayer->seekBarChangeStart = true;
    pause();
}

void MainController::seekBarChangeEnd(int seconds)
{
    if (!instance)
        return;
    instance->mainPlayer->seekBarChangeEnd(seconds);
    playResume();
}

void MainController::changeResolution(int index)
{
    // The rendition can't be changed while the bar is in adsState.
    if (!instance || instance->playerControl->currentState() == PlayerControl::adsState)
        return;
    instance->mainPlayer->changeResolution(index);
}

void MainController::autoResToggle(bool on)
{
    if (instance)
        instance->mainPlayer->autoResToggle(on);
}
