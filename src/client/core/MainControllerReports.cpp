// The main player's reports.
#include "client/core/MainController.h"
#include "client/media/PlayerEvent.h"

void MainController::onMainMediaPlayer(const PlayerEvent& event)
{
    const QString& code = event.code;
    if (code == PlayerEvent::ONPLAY) {
        dispatchEvent(Event(onChannelChanged));
        startTimerSurvey();
        showRunningText();
    } else if (code == PlayerEvent::NS_START || code == PlayerEvent::ONPLAYING ||
               code == PlayerEvent::ONPLAYINGMOTIONJPEG) {
        isPlaying = true;
    } else if (code == PlayerEvent::NC_CLOSED || code == PlayerEvent::ONSTOP) {
        isPlaying = false;
    }
}
