// Going to the background and coming back, the hour-long background exit, and the watch on
// the network type.
#include "client/chat/IndexView.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/StreamItem.h"
#include "client/menu/MenuView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/platform/NetworkWatcher.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/util/Trace.h"

namespace {
// Winds the client down when the app leaves the foreground and picks it up again on return.
// onDeactivate stops the clock, the public chat and the small player, arms a one-shot exit timer,
// drops stream requests and stops playback other than radio. onActivate disarms the timer and, if
// isOnActiveApps was set on the way out, resumes the player or asks whether to continue.
// Separately, onNetworkChange has the menu recheck its navigation roles when the connection type
// changes.
constexpr int BACKGROUND_EXIT_MS = 60 * 60 * 1000;

// Tests the player's mode and not the bar's state, because the bar also shows radioState for
// galleries and information channels.
bool isRadio(const MainView* view)
{
    return view->mainPlayer->mode == PlayerView::MODE_RADIO;
}
} // namespace

void MainController::onDeactivate()
{
    if (!instance)
        return;
    closeRelatedList();
    instance->playerControl->stopCurrTime();
    if (instance->chatComponent)
        instance->chatComponent->stopPublicChat();

    // A timer that is still pending is reused, so its tick is connected only once.
    if (!m_backgroundTimer) {
        m_backgroundTimer = new RepeatTimer(this);
        connect(m_backgroundTimer, &RepeatTimer::tick, this, [this] {
            // The timer is deleted later because this code runs inside its own signal.
            m_backgroundTimer->deleteLater();
            m_backgroundTimer = nullptr;
            qCInfo(lcTrace) << "an hour in the background: exiting";
            cleanAndExitApp();
        });
    }
    m_backgroundTimer->start(BACKGROUND_EXIT_MS, 1);

    // Requests still under way belong to the foreground: their answers must not start a
    // player in the background.
    if (m_stream) {
        dropStreamRequest(m_stream);
        closeStreamAlert();
    }
    dropStreamRequest(m_pipStream);
    ++m_paymentCheck;

    PipView* pip = instance->pipComponent;
    // With this feature on, the flag is cleared, so the next activation neither resumes nor asks.
    // Radio keeps sounding in both branches.
    if (AppsServices::getInstance()->isFeatureOn(AppsServices::FEATURE_ONDEACTIVATEAPP_STOP)) {
        isOnActiveApps = false;
        if (!isRadio(instance))
            stop(false);
        pip->hide();
        pip->stop();
        return;
    }
    pip->hide();
    pip->stop();
    if (isPlaying && !isRadio(instance)) {
        isOnActiveApps = true;
        stop(false);
    }
}

void MainController::onActivate()
{
    if (!instance)
        return;
    instance->playerControl->startCurrTime();
    if (instance->chatComponent)
        instance->chatComponent->startPublicChat();
    if (m_backgroundTimer) {
        m_backgroundTimer->stop();
        m_backgroundTimer->deleteLater();
        m_backgroundTimer = nullptr;
    }
    if (isOnActiveApps && !isRadio(instance)) {
        // A bar still in pauseState means the player kept its stream and can go on directly. After
        // a stop the bar is in stopState, so the user is asked first.
        if (instance->playerControl->currentState() == PlayerControl::pauseState) {
            playResume();
        } else {
            showAlert(
                LanguageManager::instance().getTranslation(QStringLiteral("continuelastvideo")),
                false, [this] {
                    closeAlert();
                    // The last channel, program and position are read when the user answers, not
                    // when the question opens.
                    UserActivity* ua = UserActivity::getInstance();
                    if (ChannelPtr channel = ua->getLastViewed())
                        play(channel, ua->getLastProgram(), ua->getPlayListIdx(),
                             ua->getSeekTime());
                },
                [this] { closeAlert(); });
        }
    }
    isOnActiveApps = false;
}

void MainController::onNetworkChange()
{
    const int type = NetworkWatcher::getInstance()->networkType();
    // Losing the network leaves lastNetworkType alone, so dropping out and coming back on the same
    // type causes no recheck.
    if (type == NetworkWatcher::NONE || type == lastNetworkType)
        return;
    qCInfo(lcTrace) << "network type" << lastNetworkType << "->" << type;
    lastNetworkType = type;
    if (instance && instance->menuView)
        instance->menuView->checkNavigationRoles();
}
