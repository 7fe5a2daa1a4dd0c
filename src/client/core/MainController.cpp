/*
 * Runs the start-up sequence for the main view and offers a one-shot wait for an answer from a
 * dispatcher. The constructor takes the screen and service state, connects the network, lifecycle
 * and button signals, attaches the player listeners and then begins the login step. Feature
 * switches next decide which dialogs open, and the option lists are filled last. Signals are
 * connected before the login and before deliverPending(), so that whatever these set off finds its
 * handler. awaitAnswer() pairs two possible outcomes with two callbacks and lets one of them run.
 */
#include "client/core/MainController.h"

#include "client/core/MainView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/media/ResView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/platform/AppLifecycle.h"
#include "foundation/platform/NetworkWatcher.h"
#include "foundation/platform/Platform.h"
#include "foundation/services/AppsServices.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/util/ScreenUtil.h"
#include "client/info/CounterView.h"

#include <QPushButton>
#include <QtMath>

namespace {
// 18 points per 4 inches of diagonal, less 2: 20 on a 5-inch screen, 43 on a 10-inch one.
int tableFontSize(int width, int height, double dpi)
{
    // Without a usable density the diagonal cannot be turned into inches, so a fixed size is used.
    if (dpi <= 0)
        return 15;
    const double inches = std::sqrt(double(width) * width + double(height) * height) / dpi;
    return int(inches / 4 * 18) - 2;
}
} // namespace

MainController::MainController(MainView* view) : instance(view)
{
    // The start-up sequence runs here; it reaches the container only through `instance`,
    // since MainView stores the controller after this returns.
    AppsServices* services = AppsServices::getInstance();
    // May be null, so each later use of `apps` is guarded.
    Apps* apps = services->apps.get();
    const int stageWidth = ScreenUtil::getInstance()->width > 0 ? int(ScreenUtil::getInstance()->width) : instance->width();

    // The stage: the screen's metrics once the edition is accepted, else the container.
    const ScreenUtil* screen = ScreenUtil::getInstance();
    // Both sizes must be known; otherwise width and height are both taken from the container,
    // never one from each source.
    const bool metrics = screen->width > 0 && screen->height > 0;
    if (apps)
        apps->font_size_table =
            tableFontSize(metrics ? screen->width : instance->width(),
                          metrics ? screen->height : instance->height(), Platform::screenDpi());

    NetworkWatcher* network = NetworkWatcher::getInstance();
    connect(network, &NetworkWatcher::networkChanged, this, &MainController::onNetworkChange);
    // Records the type at start, so there is a value to hold before the first change is signalled.
    lastNetworkType = network->networkType();

    instance->playerControl->startCurrTime();

    isVirtualKeyboard = ScreenUtil::isDevice();
    // Taps close the keyboard on devices (step of the keyboard) and start the search.
    watchKeyboardTaps();

    AppLifecycle* life = AppLifecycle::getInstance();
    connect(life, &AppLifecycle::deactivated, this, &MainController::onDeactivate);
    connect(life, &AppLifecycle::activated, this, &MainController::onActivate);
    connect(life, &AppLifecycle::invoked, this, &MainController::onInvoke);

    if (services->isFeatureOn(AppsServices::FEATURE_VINTARO)) {
        // The counter view needs both steps here: a place in the layout and being shown.
        MainView::setIncludeInLayout(instance->counterView, true);
        instance->counterView->show();
    }

    if (apps && !apps->thumbnail.isEmpty()) {
        QLabel* backdrop = instance->appsImage;
        // The width is joined on with "&", so the thumbnail address is expected to have a query
        // already; a stage 1280 wide adds "&w=1280".
        ImageUtil::setImageFromUrl(
            {backdrop,
             [backdrop](const ImageSource& src) {
                 const QImage img = src.toImage();
                 // An image that cannot be decoded leaves the present backdrop in place.
                 if (!img.isNull())
                     backdrop->setPixmap(QPixmap::fromImage(img));
             }},
            apps->thumbnail.toString() + QStringLiteral("&w=") + QString::number(stageWidth),
            QStringLiteral("assets/apps48.png"));
    }

    PipView* pip = instance->pipComponent;
    connect(pip->btnSwitch, &QPushButton::clicked, this, &MainController::pipSwitch);
    connect(pip->btnFullscreen, &QPushButton::clicked, this, &MainController::pipFullscreen);
    connect(pip->btnClose, &QPushButton::clicked, this, &MainController::pipClose);
    connect(pip->btnAudio, &QPushButton::clicked, this, &MainController::pipVolume);

    // The player and resView are put in auto mode together so that the two start in agreement.
    instance->mainPlayer->isAuto = true;
    instance->resView->setAuto(true);

    // Attached ahead of appsLoginFirst(), so player events that follow from the login are heard.
    instance->mainPlayer->addEventListener(PlayerEvent::onMediaPlayer, this,
                                           &MainController::onMainMediaPlayer);
    instance->overlayPlayer->addEventListener(PlayerEvent::onAdsPlayingdEvent, this,
                                              &MainController::onAdsPlayerStatusEvent);

    appsLoginFirst();

    // These checks are independent, not alternatives: with several features on, each matching
    // dialog call runs, in this order.
    if (services->isFeatureOn(AppsServices::FEATURE_FIDS)) {
        instance->setControlBarShown(false);
        showFlightInfoDialog();
    }
    if (services->isFeatureOn(AppsServices::FEATURE_HOTEL)) {
        instance->setControlBarShown(false);
        showRoomLoginInfoDialog();
    }
    // This edition is recognised by its id instead of a feature switch, and `apps` must be tested
    // before the id is read.
    if (apps && apps->apps_id == QStringLiteral("com.quorvane.kavro.vardelle")) {
        instance->setControlBarShown(false);
        showTicketInfoDialog();
    }
    if (services->isFeatureOn(AppsServices::FEATURE_REFERENCE_USER))
        startReferralWindow();

    // Each entry pairs a stored code with the label for it, so "0" stands for "High" and "1" for
    // "Low".
    formatOptArray = {{QStringLiteral("0"), QStringLiteral("High")},
                      {QStringLiteral("1"), QStringLiteral("Low")}};
    modeDeviceOptArray = {{QStringLiteral("0"), QStringLiteral("Phone")},
                          {QStringLiteral("1"), QStringLiteral("TV")}};
    // Emptied first so that positions match the order of getLanguages(): the label at index 2
    // belongs to its third language.
    langOptArray.clear();
    for (const Language& l : LanguageManager::getLanguages())
        langOptArray.append(l.label);

    // Launches that arrived before the controller listened (the command line at start).
    life->deliverPending();
}

MainController::~MainController() = default;

// Either callback may be empty; the answer then just ends the wait. The source is held as a plain
// pointer and must still exist when an answer arrives.
void MainController::awaitAnswer(EventDispatcher* source, const QString& completed,
                                 const QString& failed,
                                 std::function<void(const Event&)> onCompleted,
                                 std::function<void(const Event&)> onFailed)
{
    // Both registrations go on the first answer of either kind, so a later answer never
    // finds a stale handler.
    auto handles = std::make_shared<std::pair<Handle, Handle>>();
    // The handles are not known until the registrations below return, so the handlers share one
    // pair and read it when they run. A copy taken here would hold empty handles.
    auto drop = [source, handles] {
        source->removeEventListener(handles->first);
        source->removeEventListener(handles->second);
    };
    handles->first = source->addEventListener(
        completed,
        [drop, onCompleted](const Event& e) {
            // Removed before the callback runs, so a callback that starts a new wait on the same
            // source does not add to this pair.
            drop();
            if (onCompleted)
                onCompleted(e);
        },
        this);
    // If the failure comes first, this handler also removes the completion one, and a late success
    // no longer reaches onCompleted.
    handles->second = source->addEventListener(
        failed,
        [drop, onFailed](const Event& e) {
            drop();
            if (onFailed)
                onFailed(e);
        },
        this);
}
