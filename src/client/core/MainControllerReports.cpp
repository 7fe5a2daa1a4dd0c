// The main player's reports: the control bar's texts, meters and state, the stored
// last-viewed values, the playing flag, keep-awake, and the start sequence of an item.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/media/ResView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Schedule.h"
#include "foundation/platform/KeepAwake.h"
#include "foundation/user/UserActivity.h"

#include <QLabel>
#include <QLayout>

namespace {
// An index outside the list gives an empty name, so -1 or any index into an empty list is harmless
// to the callers, which pass the player's resListIdx unchecked.
QString resNameAt(const RecordList<Res>& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index)->res_name.value().toString()
                                             : QString();
}

// A missing key or a value that is not a number reads as 0, so an event without "bytepersec" sets
// that meter to 0 instead of failing.
double number(const QVariantMap& m, const char* key)
{
    return m.value(QLatin1String(key)).toDouble();
}

// A missing key reads as an empty string, which callers can't tell apart from a text that was sent
// empty.
QString text(const QVariantMap& m, const char* key)
{
    return m.value(QLatin1String(key)).toString();
}
} // namespace

// Each event takes exactly one branch, chosen by its code, so a code added to two conditions is
// handled by the earlier one alone. The branches write straight into the bar, the resolution view
// and the stored user values. The starting item is the long case and has its own method,
// onItemStarted.
void MainController::onMainMediaPlayer(const PlayerEvent& event)
{
    using E = PlayerEvent;
    const QString& code = event.code;
    const QVariantMap& m = event.message;
    PlayerControl* bar = instance->playerControl;
    PlayerView* player = instance->mainPlayer;
    // This captures the locals by reference and is meant for use within this call only. It
    // overwrites the status text even when the event carries no message; the ONPLAYING branch
    // therefore tests the message first.
    auto status = [&] { bar->status = text(m, "message"); };

    if (code == E::ONPLAY) {
        onItemStarted(m);
    } else if (code == E::NC_CONNECTING || code == E::NC_CONNECTED || code == E::NC_SHUTDOWN ||
               code == E::NC_INVAPP || code == E::NC_NETWORKCHANGE ||
               code == E::NS_BUFFERFULL || code == E::NS_BUFFEREMPTY ||
               code == E::NS_BADSIGNAL || code == E::NS_PAUSE || code == E::NS_UNPAUSE ||
               code == E::ONRECONNECTING) {
        status();
    } else if (code == E::NS_STREAMNOTFOUND ||
               (code == E::FILE_NOT_FOUND && player->mode == PlayerView::MODE_RADIO)) {
        // The stream is gone, or the station has none: say so with a way out, and the bar
        // stops claiming to play.
        status();
        showStreamAlert(
            LanguageManager::instance().getTranslation(QStringLiteral("streamnotfound")), false,
            true);
        bar->setCurrentState(PlayerControl::stopState);
    } else if (code == E::NC_CLOSED || code == E::ONSTOP) {
        // The flag, keep-awake and both meters are reset together, the counterpart of what the
        // ONPLAYING branch sets. A new value shown during playback needs its reset here too.
        isPlaying = false;
        KeepAwake::getInstance()->setAwake(false);
        status();
        bar->setBufferlength(0);
        instance->resView->setBytepersec(0);
    } else if (code == E::NC_FAILED) {
        showStreamAlert(text(m, "message"), false, true);
        status();
    } else if (code == E::NS_START) {
        status();
        isPlaying = true;
        startAds();
    } else if (code == E::NS_ONMETADATA) {
        status();
        UserActivity* ua = UserActivity::getInstance();
        // Only live mode has a current schedule entry. It is built from the metadata and stored;
        // in the other modes the stored entry is cleared, so that one from an earlier live channel
        // does not linger. The update event goes out in both cases, after the store, and listeners
        // must expect an empty entry.
        if (player->mode == PlayerView::MODE_LIVE) {
            bar->title = text(m, "title");
            auto now = std::make_shared<Schedule>();
            now->schedule_id = Text(text(m, "schedule_id"));
            now->program_id = Text(text(m, "program_id"));
            now->content_id = Text(text(m, "content_id"));
            now->program_name = Text(text(m, "title"));
            ua->saveScheduleNow(now);
        } else {
            ua->saveScheduleNow(nullptr);
        }
        dispatchEvent(Event(onScheduleNowUpdated));
    } else if (code == E::NS_STOP) {
        status();
        // When playNext returns true the list goes on and the state is left alone. When it returns
        // false, the view's state is noted before stop(true) runs, since stopping may change it.
        if (!player->playNext()) {
            lastState = instance->currentState();
            stop(true);
        }
    } else if (code == E::NS_CHANGERESOLUTION) {
        // The player's own index is the source: the controller's copy, the picker's selection and
        // the name on the bar are all refreshed from it, so the three agree after the player
        // changes resolution.
        resSelectedIdx = player->resListIdx;
        instance->resView->setSelectedIndex(resSelectedIdx);
        bar->setResName(resNameAt(player->resList, resSelectedIdx));
    } else if (code == E::ONPLAYING) {
        const double seek = number(m, "seektime");
        // The overlay player gets whole seconds while the bar and the stored value keep the
        // fraction: a seektime of 75.8 gives 75 here and 75.8 below.
        instance->overlayPlayer->setCurSeekTime(std::floor(seek));
        bar->seekTimeAds = seek;
        UserActivity::getInstance()->saveSeekTime(seek);
        KeepAwake::getInstance()->setAwake(true);
        bar->seekTime = seek;
        bar->bytepersec = number(m, "bytepersec");
        bar->totalpacketdata = number(m, "totalpacketdata");
        bar->setBufferlength(number(m, "bufferlength"));
        instance->resView->setBytepersec(number(m, "bytepersec"));
        // Progress reports may come without a message; the status text shown before then stays
        // instead of being blanked.
        if (!text(m, "message").isEmpty())
            status();
        isPlaying = true;
    } else if (code == E::ONPLAYINGMOTIONJPEG) {
        isPlaying = true;
        KeepAwake::getInstance()->setAwake(true);
        status();
        bar->title = text(m, "title");
        // For motion JPEG the size of the image stands in for the bytes per second on both meters,
        // and the buffer is reported as a fixed 100 because no buffer length is read from this
        // event.
        bar->bytepersec = number(m, "imagesize");
        instance->resView->setBytepersec(number(m, "imagesize"));
        bar->setBufferlength(100);
    } else if (code == E::ONRECONNECTING_FAILED) {
        // Only a paused item in VOD mode gets the pause state back; in any other mode, or when not
        // paused, the bar's state is kept and just the status text changes.
        if (player->mode == PlayerView::MODE_VOD && player->isPause)
            bar->setCurrentState(PlayerControl::pauseState);
        status();
    }
    // The other codes need nothing here.
}

// Brings the picker, the bar and the stored user values in line with the item the player has just
// started. The stored values are written before onChannelChanged goes out, so its listeners
// already read the new channel. The bar's state comes last, because it depends on what was stored.
void MainController::onItemStarted(const QVariantMap& m)
{
    PlayerControl* bar = instance->playerControl;
    PlayerView* player = instance->mainPlayer;
    UserActivity* ua = UserActivity::getInstance();

    resSelectedIdx = player->resListIdx;
    instance->resView->setResList(player->resList);
    instance->resView->setSelectedIndex(resSelectedIdx);
    bar->seekTimeMax = number(m, "duration");
    bar->title = text(m, "title");
    bar->setResName(resNameAt(player->resList, resSelectedIdx));
    bar->startCurrTime();
    // An ad leaves the last-viewed channel, programme, seek time and list index untouched, so they
    // still describe the item around the ad.
    if (player->mode != PlayerView::MODE_ADS) {
        ua->saveLastViewed(player->channel());
        ua->saveLastProgram(nullptr);
        ua->saveSeekTime(0);
        ua->savePlayListIdx(0);
    }
    // This must follow the reset above, which clears the programme and index for each item that is
    // not an ad. A live channel thus ends with no programme and index 0, while a VOD item at index
    // 3 ends with its programme and 3.
    if (player->mode == PlayerView::MODE_VOD) {
        ua->saveLastProgram(player->program);
        ua->savePlayListIdx(player->playListIdx);
    }
    if (!instance->overlayPlayer->adsList().isEmpty() && instance->layout())
        instance->layout()->invalidate();
    ua->saveScheduleNow(nullptr);
    dispatchEvent(Event(onChannelChanged));
    startTimerSurvey();
    showRunningText();
    if (player->mode == PlayerView::MODE_ADS) {
        // The bar's own lastState is used here, not the controller's field of the same name; the
        // branch below reads it back when an item that is not an ad starts.
        bar->lastState = bar->currentState();
        bar->setCurrentState(PlayerControl::adsState);
    } else if (bar->currentState() == PlayerControl::adsState) {
        bar->setCurrentState(bar->lastState);
    } else if (const QString state = bar->currentState(); state == PlayerControl::liveState ||
                                                          state == PlayerControl::vodState ||
                                                          state == PlayerControl::radioState) {
        // The bar entered its playing state before this channel was stored: its detail
        // button follows the channel now.
        bar->setCurrentState(state);
    }
}
