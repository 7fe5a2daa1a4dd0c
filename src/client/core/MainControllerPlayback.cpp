// Playback operations the control bar calls: stop, pause, resume, seek, end of ads.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/RunningText.h"
#include "client/views/WeatherInfo.h"

void MainController::stop(bool)
{
    if (!instance)
        return;
    stopAds();
    stopTimerSurvery();
    instance->mainPlayer->stop();
    isPlaying = false;
    PlayerControl* bar = instance->playerControl;
    bar->setCurrentState(PlayerControl::stopState);
    bar->btnShare->hide();
    if (bar->btnSetting)
        bar->btnSetting->setChecked(false);
    bar->weatherInfo->stopWeatherInfo();
    instance->runningText->stopRunningText();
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
    instance->mainPlayer->playResume();
}

void MainController::seekBarChangeStart()
{
    if (!instance)
        return;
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

void MainController::stopAds()
{
    if (!instance)
        return;
    instance->overlayPlayer->stopAllAds();
    instance->mainPlayer->resizePlayer();
    PlayerControl* bar = instance->playerControl;
    if (bar->currentState() == PlayerControl::adsState && !bar->lastState.isEmpty())
        bar->setCurrentState(bar->lastState);
}
