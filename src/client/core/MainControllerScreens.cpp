// Switching among the root container's screens for the other parts, the related-content
// pop-up, the sign-in panel and the premium information dialog.
#include "client/core/MainController.h"
#include "client/chat/IndexView.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/menu/MenuFullscreenView.h"
#include "client/menu/MenuView.h"
#include "client/account/PaymentDialog.h"
#include "client/detail/PlayingDetailView.h"
#include "client/menu/PopupRelatedContent.h"
#include "client/views/PrivacyView.h"
#include "client/account/ProfileView.h"
#include "client/guide/ScheduleList.h"
#include "foundation/services/AppsServices.h"

// The list is fetched only while the menu count is 0; later calls keep the loaded menu and just
// ask for the favourites tab.
void MainController::showMenuList()
{
    instance->setCurrentState(QString());
    if (AppsServices::getInstance()->menu_count == 0)
        instance->menuView->fetchMenuList();
    else
        instance->menuView->addFavMenuTab();
}

void MainController::showRelatedList(const RecordList<Product>& items)
{
    // This check precedes the closing, so an empty list leaves a pop-up that is already open as it
    // is.
    if (items.isEmpty())
        return;
    // An earlier pop-up is told to stop before m_popupRelated is pointed at the new one;
    // afterwards nothing here could reach it.
    closeRelatedList();
    auto* popup = new PopupRelatedContent(instance);
    popup->setDropOnClose(true);
    popup->setRelatedContents(items);
    connect(popup, &PopupRelatedContent::playRequested, this,
            [this](ProductPtr product) { playProduct(std::move(product)); });
    m_popupRelated = popup;
    popup->open(instance, true);
}

PopupRelatedContent* MainController::popupRelated() const
{
    return m_popupRelated;
}

void MainController::closeRelatedList()
{
    if (m_popupRelated)
        m_popupRelated->stopTimerPlay();
}

void MainController::showSchedule(const ChannelPtr& channel)
{
    instance->setCurrentState(MainView::scheduleState);
    instance->scheduleView->getScheduleList(channel, 0);
}

void MainController::showMenuFullScreen(const MenuPtr& menu)
{
    // Unchecking goes through the toggle wiring in MainView, which hides the menu panel or, while
    // that panel is out of the layout, notes that it is not wanted.
    instance->playerControl->btnChannel->setChecked(false);
    MenuFullscreenView* page = instance->menuFullscreen;
    MainView::setIncludeInLayout(page, true);
    page->show();
    // Raising puts the page above its siblings, whatever order they were created in.
    page->raise();
    page->setMenu(menu);
}

void MainController::showPlayingDetail()
{
    instance->setCurrentState(MainView::videoDetailState);
    instance->playingDetailView->showDetail();
}

// Opens the panel in the given state and waits for one success, by sign-in or by sign-up. Repeated
// calls while waiting change the panel's state but add no further listeners, so one success is
// announced once.
void MainController::showPrivacyView(const QString& state)
{
    instance->setCurrentState(MainView::privacyState);
    PrivacyView* panel = instance->privacyView;
    // The pointer is read after the state change and may still be null; then nothing is wired, and
    // m_privacyWired stays false for the next call.
    if (!panel)
        return;
    panel->setState(state);
    if (m_privacyWired)
        return; // the pair stays until the first sign-in or sign-up in the panel
    m_privacyWired = true;
    ProfileView* form = panel->profileView;
    // The handles exist only once both listeners are added, yet the callbacks need them to remove
    // the pair. The shared pair lets the copied callbacks see values that are filled in later.
    auto handles = std::make_shared<std::pair<Handle, Handle>>();
    auto signedIn = [this, form, handles](const QString& announce) {
        // Either success removes both listeners, so a later sign-up cannot fire the callback of a
        // finished sign-in. Clearing the flag lets the next call wire a new pair.
        form->removeEventListener(handles->first);
        form->removeEventListener(handles->second);
        m_privacyWired = false;
        instance->setCurrentState(QString());
        if (instance->privacyView)
            instance->privacyView->setState(PrivacyView::defaultState);
        // The chat panel follows the sign-in, and the chat account's once it is in.
        instance->chatComponent->reFreshChatView();
        if (CHAT_MORIK_ENABLED)
            form->addEventListener(ProfileView::LoginMorikSuccess, this,
                                   &MainController::onGateMorikSignedIn);
        // The announcement comes last, when the view has left the privacy state, so a listener may
        // switch screens itself. showShareView waits for onLoginSuccess in this way.
        dispatchEvent(Event(announce));
    };
    handles->first = form->addEventListener(
        ProfileView::LoginSuccess, [signedIn](const Event&) { signedIn(onLoginSuccess); }, this);
    handles->second = form->addEventListener(
        ProfileView::SignupSuccess, [signedIn](const Event&) { signedIn(onSignupSuccess); },
        this);
}

void MainController::showPremiumSubscription(const ChannelPtr& channel)
{
    auto* dialog = new PaymentDialog(instance);
    dialog->setDropOnClose(true);
    // Without a channel the dialog opens with its item text untouched.
    if (channel)
        dialog->txtItem = channel->channel_descr.value();
    dialog->currentState = PaymentDialog::infoState;
    dialog->open(instance, false);
    instance->clearScreen(instance->appsImage);
}
