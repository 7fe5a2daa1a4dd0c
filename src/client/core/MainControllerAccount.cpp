// The sign-in gate, the subscription check, logout, and what the user menu asks of the
// controller.
#include "client/chat/IndexView.h"
#include "client/components/IconButton.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/info/CustomPlayerView.h"
#include "client/account/CustomerMenuView.h"
#include "client/views/PrivacyView.h"
#include "client/account/ProfileView.h"
#include "client/account/SubscriptionDialog.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"

#include <memory>

namespace {
const QString kLoginCompleted = QStringLiteral("HTTPLoginCompleted");
const QString kSubscriptionCompleted = QStringLiteral("HTTPSubscriptionCompleted");
const QString kPlansCompleted = QStringLiteral("HTTPSubscribeListCompleted");

// Without a loaded edition the status reads 0, which counts as an edition without a gate: the
// callers act only on -1 and -2.
int editionStatus()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    return apps ? apps->status : 0;
}

QString text(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

// Registers the handler for the first of the two event types; both go together.
void onFirstOf(EventDispatcher* source, const QString& answered, const QString& failed,
               QObject* context, std::function<void(bool answer)> handler)
{
    // The list is shared because both closures exist before either handle does: each keeps the
    // pointer and finds both handles in it when its event arrives.
    auto handles = std::make_shared<QList<EventDispatcher::Handle>>();
    const auto once = [source, handles, handler](bool answer) {
        return [source, handles, handler, answer](const Event&) {
            // Both registrations go before the handler runs, so a handler that registers for the
            // same failure event again, as the subscription check does, leaves no old listener
            // behind to react to the next request.
            for (EventDispatcher::Handle h : *handles)
                source->removeEventListener(h);
            handles->clear();
            handler(answer);
        };
    };
    handles->append(source->addEventListener(answered, once(true), context));
    handles->append(source->addEventListener(failed, once(false), context));
}
} // namespace

// Playback ends first, then the gate takes one of two roads: a stored customer is signed in
// without a form, anyone else gets the sign-in form. The silent road comes back here when its
// sign-in yields no customer.
void MainController::appsLoginFirst()
{
    const int status = editionStatus();
    // A status of 0 or 1, for example, returns here before anything is stopped.
    if ((status != -1 && status != -2) || !instance)
        return;
    instance->playerControl->btnUser->setChecked(false);
    stop(true);
    // The waiting request goes before the small player stops, so a late answer to it does not
    // start playback behind the gate.
    dropStreamRequest(m_pipStream);
    instance->pipComponent->stop();
    instance->pipComponent->hide();

    if (const CustomerPtr stored = UserActivity::getInstance()->getCustomer()) {
        silentLogin(stored);
        return;
    }
    // The panel is fetched only after the state change and may still be null; the gate then waits
    // for no sign-in.
    instance->setCurrentState(MainView::privacyState);
    PrivacyView* panel = instance->privacyView;
    if (!panel)
        return;
    panel->setState(PrivacyView::profileState);
    // Member listeners: running the gate again adds no second one.
    ProfileView* form = panel->profileView;
    form->addEventListener(ProfileView::LoginSuccess, this, &MainController::onGateSignedIn);
    form->addEventListener(ProfileView::SignupSuccess, this, &MainController::onGateSignedIn);
    if (CHAT_MORIK_ENABLED)
        form->addEventListener(ProfileView::LoginMorikSuccess, this,
                               &MainController::onGateMorikSignedIn);
}

void MainController::silentLogin(const CustomerPtr& stored)
{
    // One sign-in at a time: a second call while waiting would add another pair of listeners, and
    // a single answer would then be handled twice.
    if (m_reloginPending)
        return;
    m_reloginPending = true;
    CustomerServices* customers = CustomerServices::getInstance();
    onFirstOf(customers, kLoginCompleted, RequestingService::HTTP_ERROR, this, [this](bool answer) {
        // Cleared before the branches, because the gate run from below may lead back into this
        // method.
        m_reloginPending = false;
        if (!answer) {
            // The stored customer stays; the viewer learns that the sign-in did not go through.
            qCWarning(lcTrace).noquote() << "Silent sign-in failed in transport";
            showAlert(text("httprequesterror"));
            return;
        }
        // An answer without a customer means the stored sign-in was not accepted. The stored entry
        // is cleared before the gate runs again; otherwise the gate would try the same credentials
        // over and over.
        if (!CustomerServices::getInstance()->customer.value()) {
            UserActivity::getInstance()->saveCustomer(nullptr);
            appsLoginFirst();
            return;
        }
        // The status is read afresh when the answer arrives. With -1 the sign-in alone was
        // required and nothing more happens.
        if (editionStatus() == -2)
            checkSubscription();
    });
    customers->login({{QStringLiteral("email"), stored->email.value().toString()},
                      {QStringLiteral("password"), stored->password.value().toString()}});
}

// Serves both sign-in and sign-up. Both listeners are removed whichever of them fired, so a later
// sign-in through the same form does not run the gate's steps again.
void MainController::onGateSignedIn(const Event&)
{
    if (!instance)
        return;
    instance->setCurrentState(QString());
    if (editionStatus() == -2)
        checkSubscription();
    instance->chatComponent->reFreshChatView();
    if (instance->privacyView) {
        ProfileView* form = instance->privacyView->profileView;
        form->removeEventListener(ProfileView::LoginSuccess, this, &MainController::onGateSignedIn);
        form->removeEventListener(ProfileView::SignupSuccess, this, &MainController::onGateSignedIn);
    }
}

// Unlike the other gate handler, this one leaves the container's state alone and checks no
// subscription: only the form returns to its base state, and the login and sign-up listeners stay
// registered.
void MainController::onGateMorikSignedIn(const Event&)
{
    if (!instance || !instance->privacyView)
        return;
    ProfileView* form = instance->privacyView->profileView;
    form->setCurrentState(QString());
    instance->chatComponent->reFreshChatView();
    form->removeEventListener(ProfileView::LoginMorikSuccess, this,
                              &MainController::onGateMorikSignedIn);
}

// Two requests in a row: the subscription first, then the plan list unless the result code is 1.
// One pending flag covers both, so calls made meanwhile do nothing.
void MainController::checkSubscription()
{
    if (m_subscriptionPending)
        return;
    m_subscriptionPending = true;
    CustomerServices* customers = CustomerServices::getInstance();
    onFirstOf(customers, kSubscriptionCompleted, RequestingService::HTTP_ERROR, this,
              [this](bool answer) {
                  // Lowered before the branches, so that the retry offered by the alert gets past
                  // the check at the top.
                  m_subscriptionPending = false;
                  // The alert is modal and has no close button, which leaves the viewer two ways
                  // on: check again or log out.
                  if (!answer) {
                      // No answer is no proof of a plan: the check is offered again.
                      showAlert(text("httprequesterror"), false, [this] { checkSubscription(); },
                                [this] { doLogout(); }, true);
                      return;
                  }
                  if (CustomerServices::getInstance()->rcode == 1)
                      return;
                  // Raised again for the second request; without it, another check could start
                  // while the plans are being fetched.
                  m_subscriptionPending = true;
                  onFirstOf(CustomerServices::getInstance(), kPlansCompleted,
                            RequestingService::HTTP_ERROR, this, [this](bool listed) {
                                m_subscriptionPending = false;
                                if (listed)
                                    onPlansListed();
                                else
                                    showAlert(text("httprequesterror"), false,
                                              [this] { checkSubscription(); },
                                              [this] { doLogout(); }, true);
                            });
                  CustomerServices::getInstance()->getsSubscriptionList();
              });
    customers->subscription();
    // The payment page opens as soon as the request is sent, without waiting for the answer, so a
    // customer who already holds a plan gets it too. Closing it triggers no further action.
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (apps && !apps->payment_page.isEmpty())
        openWebView(QStringLiteral("Payment"), apps->payment_page, [] {});
}

void MainController::onPlansListed()
{
    if (!instance)
        return;
    CustomerServices* customers = CustomerServices::getInstance();
    // The container is the parent, but the dialog normally goes earlier: its closed signal
    // schedules the deletion, and the guarded pointer in subscriptionDialog then becomes null by
    // itself.
    auto* dialog = new SubscriptionDialog(instance);
    dialog->resize(instance->size());
    dialog->message = QStringLiteral("Please select your plan");
    dialog->subscriptionProductList = customers->subscriptionProductList.value();
    dialog->paymentTypeList = customers->paymentProviderList.value();
    // Logging out from the plan dialog signs the customer out before it closes.
    dialog->addEventListener(
        SubscriptionDialog::OnDialogLogoutButtonClicked,
        [this, dialog](const Event&) {
            // Dropped first, so another tap on the logout button cannot sign out a second time.
            dialog->removeAllListenersOf(this);
            doLogout();
            dialog->close(false);
        },
        this);
    connect(dialog, &PopUpContainer::closed, dialog, &QObject::deleteLater);
    subscriptionDialog = dialog;
    dialog->open(instance, false);
}

// Needs the user menu and its form to exist for as long as the container does, whether or not the
// menu is showing.
void MainController::doLogout()
{
    if (instance)
        instance->customerMenuView->profileView->logout();
}

void MainController::showMyFlightInfo()
{
    if (!instance)
        return;
    // The form takes the player area: what plays stops, and a later stop returns from here.
    stop(false);
    // Read after the stop, so it records the state the container is left in and not one the stop
    // may have ended.
    lastState = instance->currentState();
    MainView::setIncludeInLayout(instance->customPlayer, true);
    instance->customPlayer->show();
    instance->customPlayer->setCurrentState(CustomPlayerView::myFlightState);
}
