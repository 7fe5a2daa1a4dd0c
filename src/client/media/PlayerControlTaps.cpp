// What the bar's buttons do: the playback controls, the panel toggles and the share button.
#include "client/chat/IndexView.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/account/CustomerMenuView.h"
#include "client/guide/ScheduleList.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/user/UserActivity.h"

#include <QSlider>
#include <QTimer>

MainController* PlayerControl::controller() const
{
    MainView* view = MainView::existing();
    return view ? view->controller() : nullptr;
}

void PlayerControl::wireButtons()
{
    auto call = [this](QAbstractButton* b, void (MainController::*op)()) {
        connect(b, &QAbstractButton::clicked, this, [this, op] {
            if (MainController* c = controller())
                (c->*op)();
        });
    };
    call(btnPause, &MainController::pause);
    call(btnSkipAds, &MainController::stopAds);
    call(btnContentDetail, &MainController::showPlayingDetail);
    connect(btnStop, &QAbstractButton::clicked, this, [this] {
        if (MainController* c = controller())
            c->stop(true);
    });
    connect(btnPlay, &QAbstractButton::clicked, this, [this] {
        MainController* c = controller();
        if (!c)
            return;
        if (m_state == pauseState) {
            c->playResume();
            return;
        }
        // Otherwise the last item plays again at its stored list index and position.
        UserActivity* ua = UserActivity::getInstance();
        if (ChannelPtr channel = ua->getLastViewed())
            c->play(channel, ua->getLastProgram(), ua->getPlayListIdx(), ua->getSeekTime());
    });
    connect(seekBar, &QSlider::sliderPressed, this, [this] {
        if (MainController* c = controller())
            c->seekBarChangeStart();
    });
    connect(seekBar, &QSlider::sliderReleased, this, [this] {
        if (MainController* c = controller())
            c->seekBarChangeEnd(seekBar->sliderPosition() / 1000);
    });
    for (IconButton* b : {btnChannel, btnSchedule, btnChat, btnUser, btnSearch})
        connect(b, &QAbstractButton::clicked, this, [this, b](bool on) {
            if (on)
                toggleTapped(b);
        });
    connect(btnShare, &QAbstractButton::clicked, this, &PlayerControl::onShare);
}

void PlayerControl::toggleTapped(IconButton* toggle)
{
    MainView* view = MainView::existing();
    MainController* c = controller();
    // The user menu starts over from the sign-in state before the others are cleared.
    if (toggle == btnUser && view) {
        CustomerMenuView* menu = view->customerMenuView;
        menu->init();
        if (!menu->menuArray().isEmpty())
            menu->setSelectedIndex(-1);
        menu->setCurrentState(QString());
    }
    for (IconButton* b : {btnSearch, btnChannel, btnSchedule, btnChat, btnUser, btnSetting})
        if (b && b != toggle)
            b->setChecked(false);
    if (toggle == btnChannel && c)
        c->showMenuList();
    else if (toggle == btnSearch && c)
        c->showSearchDialog();
    else if (toggle == btnChat && view)
        view->chatComponent->chatEnable();
    else if (toggle == btnSchedule && view) {
        // The guide of what plays, as the detail button opens it; with nothing played yet
        // the guide says it has none.
        view->scheduleView->getScheduleList(UserActivity::getInstance()->getLastViewed(), 0);
    }
}

void PlayerControl::onShare()
{
    MainController* c = controller();
    if (!c)
        return;
    UserActivity* ua = UserActivity::getInstance();
    const ChannelPtr channel = ua->getLastViewed();
    if (!ua->getCustomer()) {
        // One wait at a time, for the first sign-in or sign-up begun in the login form.
        if (!m_shareWaiting) {
            m_shareWaiting = true;
            ++m_shareWaitGeneration;
            c->addEventListener(MainController::onLoginSuccess, this,
                                &PlayerControl::onSignedInForShare);
            c->addEventListener(MainController::onSignupSuccess, this,
                                &PlayerControl::onSignedInForShare);
            if (MainView* view = MainView::existing())
                connect(view, &MainView::currentStateChanged, this,
                        &PlayerControl::onRootStateChanged, Qt::UniqueConnection);
        }
        c->showPrivacyView(QStringLiteral("contentPrivacyState"));
        return;
    }
    if (AppsServices::getInstance()->isFeatureOn(QStringLiteral("share_screenshot"))) {
        const int type = channel ? channel->channel_type_id.value() : 0;
        if (c->isPlaying && (type == ChannelServices::CHANNEL_LINEAR ||
                             type == ChannelServices::CHANNEL_LIVE ||
                             type == ChannelServices::CHANNEL_VOD_TYPE_ID))
            c->shareSnapshot();
        return;
    }
    if (c->isPlaying)
        c->showShareView();
}

void PlayerControl::onSignedInForShare(const Event&)
{
    dropShareWait();
    if (MainController* c = controller())
        c->showShareView();
}

void PlayerControl::onRootStateChanged(const QString& state)
{
    if (!m_shareWaiting || state == MainView::privacyState)
        return;
    // The login form closed. A sign-in that closed it is announced right after the state
    // changes, so the wait ends only if nothing came by the next turn of the loop.
    const quint64 generation = m_shareWaitGeneration;
    QTimer::singleShot(0, this, [this, generation] {
        if (m_shareWaiting && m_shareWaitGeneration == generation &&
            (!MainView::existing() || MainView::existing()->currentState() != MainView::privacyState))
            dropShareWait();
    });
}

void PlayerControl::dropShareWait()
{
    m_shareWaiting = false;
    if (MainController* c = controller()) {
        c->removeEventListener(MainController::onLoginSuccess, this,
                               &PlayerControl::onSignedInForShare);
        c->removeEventListener(MainController::onSignupSuccess, this,
                               &PlayerControl::onSignedInForShare);
    }
    if (MainView* view = MainView::existing())
        disconnect(view, &MainView::currentStateChanged, this, &PlayerControl::onRootStateChanged);
}
