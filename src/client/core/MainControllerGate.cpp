// The gate a play answer passes before the main player starts: premium, refusal, sign-in,
// the payment check of a paid programme; then the start itself.
#include "client/chat/IndexView.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/StreamItem.h"
#include "client/views/PrivacyView.h"
#include "client/account/ProfileView.h"
#include "client/info/WeatherInfo.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QUrl>
#include <QUrlQuery>

namespace {
const QString kSubscriptionCompleted = QStringLiteral("HTTPSubscriptionCompleted");

bool isPaid(const ProgramPtr& program)
{
    // No programme, or a price of zero, counts as free.
    return program && program->price.value() > 0;
}

// The same value whether the server sends it as a number or as a text.
QString plain(const QJsonValue& v)
{
    // The number 42 and the text "42" both become "42"; a missing value becomes empty text and so
    // matches no id.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}
} // namespace

// The order of the tests is the rule here: premium, then refusal, then sign-in, then payment, and
// the start last. Each earlier case returns, so the later ones need not test for it again.
void MainController::onStreamCompleted(const PlayAnswer& answer, const PlayRequest& request)
{
    // The channel in the answer takes precedence over the requested one; the same holds for the
    // programme below.
    const ChannelPtr& channel = answer.channel ? answer.channel : request.channel;
    int rcode = answer.rcode;
    // A premium channel goes to the subscription whatever code came with it, even an accepting 1.
    if (channel->addparam.value() == QStringLiteral("type_premium") || rcode == -2) {
        closeStreamAlert();
        showPremiumSubscription(channel);
        return;
    }
    // Codes above 1 are refusals, and the server's message is shown in the alert.
    if (rcode > 1) {
        showStreamAlert(answer.rmessage, false, true);
        return;
    }
    const bool signedIn = UserActivity::getInstance()->getCustomer() != nullptr;
    if (rcode == -1) {
        closeStreamAlert();
        if (!signedIn) {
            // The refused answer is not reused: after the sign-in the request goes again.
            showGateSignIn([this, request] {
                if (instance && instance->chatComponent)
                    instance->chatComponent->reFreshChatView();
                play(request.channel, request.program, request.playListIdx, request.seekTime);
            });
            return;
        }
        // For a signed-in customer -1 counts as accepted, but the payment check below still
        // applies.
        rcode = 1;
    }
    // Tested before the plain start, so an accepted paid programme reaches allowPlay() only
    // through checkPayment().
    if (isPaid(answer.program ? answer.program : request.program)) {
        closeStreamAlert();
        if (!signedIn) {
            showGateSignIn([this, request] {
                play(request.channel, request.program, request.playListIdx, request.seekTime);
            });
            return;
        }
        // The answer is only a reference to the caller's object, and the payment check finishes
        // later, so the callback needs a copy of its own.
        auto kept = std::make_shared<PlayAnswer>(answer);
        checkPayment(answer.program ? answer.program : request.program,
                     [this, kept, request] { allowPlay(*kept, request); });
        return;
    }
    if (rcode == 1) {
        closeStreamAlert();
        allowPlay(answer, request);
    }
    // Any other code: the pop-up keeps "pleasewait" until its time-out.
}

void MainController::onPipStreamCompleted(const PlayAnswer& answer, const PlayRequest& request)
{
    // The main player's premium and paid-programme gate, for the small player too.
    const ChannelPtr& channel = answer.channel ? answer.channel : request.channel;
    // Messages for the small player go into its own alert frame, not into the stream alert of the
    // main player.
    PipView* pip = instance->pipComponent;
    if (channel->addparam.value() == QStringLiteral("type_premium") || answer.rcode == -2) {
        pipClose();
        showPremiumSubscription(channel);
        return;
    }
    const bool signedIn = UserActivity::getInstance()->getCustomer() != nullptr;
    // As for the main player, -1 is good enough once a customer is signed in.
    const bool accepted = answer.rcode == 1 || (answer.rcode == -1 && signedIn);
    const ProgramPtr program = answer.program ? answer.program : request.program;
    if (accepted && isPaid(program)) {
        auto kept = std::make_shared<PlayAnswer>(answer);
        checkPayment(program, [this, kept, request] { startPip(*kept, request); });
        return;
    }
    // A guest asking for a paid programme signs in first; then the whole request is sent again
    // through playPip(), because the refused answer cannot be used.
    if (!accepted && answer.rcode == -1 && isPaid(program)) {
        pipClose();
        showGateSignIn([this, request] {
            playPip(request.channel, request.program, request.playListIdx, request.seekTime);
        });
        return;
    }
    if (accepted) {
        startPip(answer, request);
        return;
    }
    // What is left was not accepted, for example a guest's -1 on a free programme, and the small
    // player shows the server's text with its button.
    pip->alertMessage->setText(answer.rmessage);
    pip->alertBtn->show();
}

// Fills the small player before play() is called, so that it starts on the new stream. The
// playlist index and seek time come from the request, because an answer carries neither.
void MainController::startPip(const PlayAnswer& answer, const PlayRequest& request)
{
    PipView* pip = instance->pipComponent;
    pip->setChannel(answer.channel ? answer.channel : request.channel);
    pip->program = answer.program ? answer.program : request.program;
    pip->token = answer.token;
    pip->bufferTime = answer.bufferTime;
    pip->playList = answer.playList;
    pip->playListIdx = request.playListIdx;
    // The small player starts with the first entry, while allowPlay() takes the selected
    // resSelectedIdx.
    pip->resListIdx = 0;
    pip->seekTime = request.seekTime;
    pip->play();
    pip->alertFrame->hide();
}

void MainController::showGateSignIn(std::function<void()> afterSignIn)
{
    // Only one action can wait for the sign-in; a later call replaces the earlier one, and the
    // listeners already in place run the newest.
    m_afterGateSignIn = std::move(afterSignIn);
    instance->setCurrentState(MainView::privacyState);
    PrivacyView* panel = instance->privacyView;
    if (!panel)
        return;
    panel->setState(PrivacyView::contentPrivacyState);
    ProfileView* form = panel->profileView;
    // Prevents a second pair of listeners while the first still waits. The flag drops when either
    // event arrives, so the next call wires again.
    if (!m_gateSignInWired) {
        m_gateSignInWired = true;
        // The handles exist only after the listener has been registered, so listener and caller
        // share them; either event can then remove both.
        auto handles = std::make_shared<std::pair<Handle, Handle>>();
        auto signedIn = [this, form, handles](const Event&) {
            form->removeEventListener(handles->first);
            form->removeEventListener(handles->second);
            m_gateSignInWired = false;
            instance->setCurrentState(QString());
            // Emptied before it runs, because the repeated request may end in this gate again and
            // store a new action.
            if (auto next = std::exchange(m_afterGateSignIn, {}))
                next();
        };
        handles->first = form->addEventListener(ProfileView::LoginSuccess, signedIn, this);
        handles->second = form->addEventListener(ProfileView::SignupSuccess, signedIn, this);
    }
    // This listener removes itself after one event, and the test keeps repeated calls from adding
    // more. It does not run the waiting action.
    if (CHAT_MORIK_ENABLED && !form->hasEventListener(ProfileView::LoginMorikSuccess)) {
        auto handle = std::make_shared<Handle>();
        *handle = form->addEventListener(
            ProfileView::LoginMorikSuccess,
            [this, form, handle](const Event&) {
                form->removeEventListener(*handle);
                form->setCurrentState(QString());
                if (instance && instance->chatComponent)
                    instance->chatComponent->reFreshChatView();
            },
            this);
    }
}

void MainController::checkPayment(const ProgramPtr& program, std::function<void()> onPaid)
{
    // Numbers the checks so that only the latest may act: if check 3 still waits when check 4
    // starts, the answer to 3 finds the counter at 4 and is dropped.
    const quint64 check = ++m_paymentCheck;
    CustomerServices* service = CustomerServices::getInstance();
    // Both outcomes are awaited before subscription() is called at the end, so an early answer
    // still finds its listeners.
    awaitAnswer(service, kSubscriptionCompleted, CustomerServices::HTTP_ERROR,
                [this, program, onPaid, check](const Event&) {
                    if (check != m_paymentCheck)
                        return; // a later choice is being checked
                    const std::optional<QJsonObject>& params =
                        CustomerServices::getInstance()->additionalParams;
                    // A missing answer object or list becomes an empty array, which leads to the
                    // payment page.
                    const QJsonArray owned =
                        params ? params->value(QStringLiteral("customer_products")).toArray()
                               : QJsonArray();
                    const QString id = program->program_id.value();
                    for (const QJsonValue& entry : owned) {
                        const QJsonObject o = entry.toObject();
                        // The product must match and be explicitly unexpired: an entry without
                        // is_expired gives empty text, not "0", and does not count.
                        if (plain(o.value(QStringLiteral("product_id"))) == id &&
                            plain(o.value(QStringLiteral("is_expired"))) == QStringLiteral("0")) {
                            onPaid();
                            // Leaves at the first match, so that onPaid runs once even if the
                            // product is listed twice.
                            return;
                        }
                    }
                    openPaymentPage(program);
                },
                [this, program, onPaid, check](const Event&) {
                    if (check != m_paymentCheck)
                        return;
                    // No answer is no proof of payment: the check is offered again.
                    showAlert(LanguageManager::instance().getTranslation(
                                  QStringLiteral("httprequesterror")),
                              false, [this, program, onPaid] { checkPayment(program, onPaid); },
                              {}, true);
                });
    service->subscription();
}

// Without a payment address or a signed-in customer nothing opens and the programme does not
// start; only a log line is written.
void MainController::openPaymentPage(const ProgramPtr& program)
{
    Apps* apps = AppsServices::getInstance()->apps.get();
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    QUrl url(apps ? apps->payment_page.toString() : QString());
    if (url.isEmpty() || !customer) {
        qCInfo(lcTrace) << "payment page: the edition names none";
        return;
    }
    QUrlQuery query(url);
    // QUrlQuery expects encoded values, so reserved characters are escaped first: an id such as
    // "a&b" goes in as "a%26b" and cannot split the query.
    query.addQueryItem(QStringLiteral("product_id"),
                       QString::fromLatin1(QUrl::toPercentEncoding(program->program_id.value())));
    query.addQueryItem(QStringLiteral("apps_id"),
                       QString::fromLatin1(QUrl::toPercentEncoding(apps->apps_id.toString())));
    query.addQueryItem(QStringLiteral("customer_id"), QString::fromLatin1(QUrl::toPercentEncoding(
                                                          customer->customer_id.value())));
    url.setQuery(query);
    openWebView(program->program_name.value(), url.toString(QUrl::FullyEncoded));
}

// Takes the fields out of the stream item, so that the gate can keep an answer while a payment
// check is pending without holding the item.
MainController::PlayAnswer MainController::PlayAnswer::of(const StreamItem& item)
{
    PlayAnswer a;
    a.channel = item.channel;
    a.program = item.program;
    a.rcode = item.rcode;
    a.rmessage = item.rmessage;
    a.token = item.token;
    a.bufferTime = item.bufferTime;
    a.playList = item.playList;
    a.relatedList = item.relatedList;
    a.adsList = item.adsList;
    a.weather = item.weather;
    return a;
}

// The last step of the gate. It tests neither code nor payment itself, so callers must have passed
// those checks.
void MainController::allowPlay(const PlayAnswer& answer, const PlayRequest& request)
{
    const ChannelPtr channel = answer.channel ? answer.channel : request.channel;
    const int type = channel->channel_type_id.value();
    // A link channel has nothing to play: its address opens in the browser and the player is left
    // as it was.
    if (type == ChannelServices::CHANNEL_LINK_TYPE_ID) {
        openWebView(channel->channel_name.value(), channel->link.value());
        return;
    }
    // All fields are set before play(), so that the player does not start with the token, playlist
    // or position of the previous stream.
    PlayerView* player = instance->mainPlayer;
    player->setChannel(channel);
    player->program = answer.program ? answer.program : request.program;
    player->token = answer.token;
    player->setBufferTime(answer.bufferTime);
    player->playList = answer.playList;
    player->playListIdx = request.playListIdx;
    player->relatedPlayList = answer.relatedList;
    // The overlay player gets the advertisements and the same token as the main player.
    instance->overlayPlayer->setAdsList(answer.adsList);
    instance->overlayPlayer->token = answer.token;
    player->resListIdx = resSelectedIdx;
    player->seekTime = request.seekTime;

    // These three types get the on-demand controls; every other type gets the live ones.
    const bool onDemand = type == ChannelServices::CHANNEL_VOD_TYPE_ID ||
                          type == ChannelServices::CHANNEL_PROGRAM_TYPE_ID ||
                          type == ChannelServices::CHANNEL_TVOD_TYPE_ID;
    instance->playerControl->setCurrentState(onDemand ? PlayerControl::vodState
                                                      : PlayerControl::liveState);
    player->play();
    switchSoundToMainPlayer();
    instance->showMainPlayer();
    if (answer.weather) {
        instance->playerControl->weatherInfo->startWeatherInfo(answer.weather->latitude.value(),
                                                               answer.weather->longitude.value());
    }
    // Outside the test above, so an answer without weather is also passed on to be saved.
    UserActivity::getInstance()->saveLastWeather(answer.weather);
    closeStreamAlert();
}
