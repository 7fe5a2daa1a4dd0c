// Least forms of the picture-in-picture controls that the start-up sequence wires and of
// the ad overlay's report handler.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerEvent.h"

void MainController::pipSwitch() {}

void MainController::pipFullscreen() {}

void MainController::pipClose()
{
    instance->pipComponent->hide();
    instance->pipComponent->stop();
}

void MainController::pipVolume()
{
    PipView* pip = instance->pipComponent;
    pip->volume(pip->isMuted ? 1 : 0);
}

void MainController::onAdsPlayerStatusEvent(const PlayerEvent&) {}
