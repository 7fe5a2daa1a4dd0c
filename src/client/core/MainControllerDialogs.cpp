// The edition's opening dialogs (flight, hotel, ticket, referral code) and the referral
// window of two hours after the first start.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/info/FlightInfoDialog.h"
#include "client/account/LoginHotelDialog.h"
#include "client/account/PopupArmyView.h"
#include "client/info/TicketInfoDialog.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/timing/TimerClock.h"

namespace {
// 120 ticks of one minute cover the same two hours as the window in seconds, so the three values
// have to change together.
constexpr int REFERRAL_TICK_MS = 60 * 1000;
constexpr int REFERRAL_TICKS = 120;
constexpr int REFERRAL_WINDOW_SECS = 2 * 60 * 60;
// Stored in place of a referral number. Being non-empty, it also keeps
// showInputReferralCodeDialog() from opening again.
const QString kExpired = QStringLiteral("expired");

template <class Dialog>
void openDialog(MainView* view, bool showResult)
{
    auto* dialog = new Dialog(view);
    dialog->setDropOnClose(true);
    dialog->setGeometry(view->rect());
    dialog->showDialog(showResult);
}

void expireEmptyReferral()
{
    // A number that was already entered stays; only an empty one is marked.
    if (Apps* apps = AppsServices::getInstance()->apps.get())
        if (apps->referral_number.value().isEmpty())
            apps->referral_number = Text(kExpired);
}
} // namespace

void MainController::showFlightInfoDialog(bool showResult)
{
    openDialog<FlightInfoDialog>(instance, showResult);
}

void MainController::showRoomLoginInfoDialog(bool showResult)
{
    openDialog<LoginHotelDialog>(instance, showResult);
}

void MainController::showTicketInfoDialog(bool showResult)
{
    openDialog<TicketInfoDialog>(instance, showResult);
}

void MainController::showInputReferralCodeDialog()
{
    // The dialog is skipped once a number or the expiry mark is set; with no edition loaded it
    // still opens.
    Apps* apps = AppsServices::getInstance()->apps.get();
    if (apps && !apps->referral_number.value().isEmpty())
        return;
    auto* popup = new PopupArmyView(instance);
    popup->setDropOnClose(true);
    connect(popup, &PopUpContainer::closed, this, [] { MainView::showControlBar(); });
    popup->open(instance, true);
}

// Only the start that finds no stored date saves one and asks for the code; later starts just
// resume the countdown.
void MainController::startReferralWindow()
{
    UserActivity* ua = UserActivity::getInstance();
    if (!ua->getReferenceUserActivateDate()) {
        ua->saveReferenceUserActivateDate();
        showInputReferralCodeDialog();
    }
    const std::optional<QDateTime> start = ua->getReferenceUserActivateDate();
    if (!start)
        return; // the date could not be written: nothing to count down from
    // For a first start at 10:00 the deadline is 12:00. A start at 12:30 expires the number at
    // once, while one at 11:30 begins ticking and referralTick() ends the timer soon after 12:00.
    const QDateTime deadline = start->addSecs(REFERRAL_WINDOW_SECS);
    if (deadline < TimerClock::now()) {
        expireEmptyReferral();
        return;
    }
    m_referralTimer = new RepeatTimer(this);
    connect(m_referralTimer, &RepeatTimer::tick, this,
            [this, deadline] { referralTick(deadline); });
    // Releases the timer when its ticks run out; the pointer is tested because referralTick() may
    // have let it go already.
    connect(m_referralTimer, &RepeatTimer::complete, this, [this] {
        if (m_referralTimer) {
            m_referralTimer->deleteLater();
            m_referralTimer = nullptr;
        }
    });
    m_referralTimer->start(REFERRAL_TICK_MS, REFERRAL_TICKS);
}

void MainController::referralTick(const QDateTime& deadline)
{
    // The comparison is strict, so a tick exactly on the deadline still waits for the next one.
    if (!(deadline < TimerClock::now()))
        return;
    expireEmptyReferral();
    m_referralTimer->stop();
    // Deferred, since this runs inside the timer's own tick signal.
    m_referralTimer->deleteLater();
    m_referralTimer = nullptr;
}
