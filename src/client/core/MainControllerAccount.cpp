// The sign-in gate and what the user menu asks of the controller.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/views/CustomPlayerView.h"

void MainController::appsLoginFirst() {}

void MainController::showMyFlightInfo()
{
    if (!instance)
        return;
    MainView::setIncludeInLayout(instance->customPlayer, true);
    instance->customPlayer->show();
    instance->customPlayer->setCurrentState(CustomPlayerView::myFlightState);
}
