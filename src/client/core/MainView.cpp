/*
 * Builds the single root container of the client, which holds the players, side panels, pages,
 * control bar and keyboard as its children, and connects them to the controller. The constructor
 * creates the panels, wires the bar's toggles to them and applies the base state; creationComplete
 * then makes the controller, which may already use the finished view. From there, user input flows
 * from the widgets' signals to the controller, while the bar's toggles show or hide their panels
 * directly. Callers must come in through getInstance, because the constructor alone leaves the
 * view without a controller.
 */
#include "client/core/MainView.h"

#include "client/chat/IndexView.h"
#include "client/components/BusyIndicator.h"
#include "client/components/ClickSound.h"
#include "client/components/IconButton.h"
#include "client/components/KeyNavigator.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "foundation/manager/LanguageManager.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/ResView.h"
#include "client/media/RunningText.h"
#include "client/media/RunningText2.h"
#include "foundation/model/Product.h"
#include "foundation/services/AppsServices.h"
#include "client/skins/PlayButtonCircleSkin.h"
#include "client/skins/TextInputSearchSkin.h"
#include "client/skins/Theme.h"
#include "client/info/CounterView.h"
#include "client/info/CustomPlayerView.h"
#include "client/account/CustomerMenuView.h"
#include "client/menu/MenuFullscreenView.h"
#include "client/menu/MenuView.h"
#include "client/detail/PlayingDetailView.h"
#include "client/views/PopUpContainer.h"
#include "client/guide/ScheduleList.h"
#include "client/share/SharePreview.h"
#include "client/share/ShareView.h"
#include "client/info/SurveyView.h"
#include "client/menu/VideoListView.h"
#include "client/keyboard/VirtualKeyboardView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>

MainView* MainView::s_instance = nullptr;

MainView* MainView::getInstance()
{
    // The pointer is stored before creationComplete runs. The controller's start-up may ask for
    // the view, and without this order that call would build a second one.
    if (!s_instance) {
        s_instance = new MainView;
        s_instance->creationComplete();
    }
    return s_instance;
}

// Never creates the view, so it is null before the first getInstance and after destruction. It
// suits code that must not bring the view to life, for example during shutdown.
MainView* MainView::existing()
{
    return s_instance;
}

MainView::MainView()
{
    setObjectName(QStringLiteral("mainView"));
    // Tells Qt that this widget paints all of its area, so Qt does not clear the background first;
    // any part left unpainted could show old content.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // It takes the keys while nothing inside has the focus, but is no stop of the arrows.
    setFocusPolicy(Qt::ClickFocus);
    // The order matters: the toggles and panels must exist before they are wired, and the state is
    // applied to the finished set.
    createPanels();
    wireToggles();
    applyState(QString());
}

MainView::~MainView()
{
    // The shared pointer is cleared only if it refers to this object, and the pop-ups' root
    // likewise, so neither is left dangling.
    if (s_instance == this)
        s_instance = nullptr;
    qApp->removeEventFilter(this);
    if (PopUpContainer::rootContainer() == this)
        PopUpContainer::setRootContainer(nullptr);
}

// Qt stacks siblings in the order they are created, so the sequence of the constructor calls
// decides what covers what. Moving a line can put a panel under the players; a new panel belongs
// at the height where it should lie.
void MainView::createPanels()
{
    // Bottom to top: the players and what lies over them, the tickers, the side panels,
    // the pages, the control bar, the keyboard and the browser header.
    mainPlayer = new PlayerView(this);
    appsImage = new QLabel(this);
    appsImage->setObjectName(QStringLiteral("appsImage"));
    appsImage->setAlignment(Qt::AlignCenter);
    appsImage->setFont(Theme::font(Theme::FONT_TITLE + 22, true));
    appsImage->setStyleSheet(
        QStringLiteral("#appsImage { color: %1; background: qradialgradient(cx:0.5, cy:0.42, "
                       "radius:0.9, fx:0.5, fy:0.42, stop:0 %2, stop:1 %3); }")
            .arg(Theme::css(Theme::text()), Theme::css(Theme::surfaceRaised()),
                 Theme::css(Theme::background())));
    // The application record may not be there yet; the label then starts without text.
    if (const AppsPtr apps = AppsServices::getInstance()->apps)
        appsImage->setText(apps->app_name.value());
    customPlayer = new CustomPlayerView(this);
    overlayPlayer = new OverlayPlayerView(this);
    pipComponent = new PipView(this);
    pipComponent->hide();
    runningText = new RunningText(this);
    runningText2 = new RunningText2(this);
    counterView = new CounterView(this);
    // The counter starts out of the layout, so it takes no room until it is included.
    setIncludeInLayout(counterView, false);
    btnLivePlay = new IconButton(IconButton::Icon::Live, false, this);
    new PlayButtonCircleSkin(btnLivePlay);
    btnLivePlay->hide();
    btnqrCode = new IconButton(IconButton::Icon::Qr, false, this);
    btnqrCode->hide();

    menuView = new MenuView(this);
    scheduleView = new ScheduleList(this);
    chatComponent = new IndexView(this);
    chatComponent->attachGroupPages();
    customerMenuView = new CustomerMenuView(this);
    resView = new ResView(this);
    resView->hide();
    shareView = new ShareView(this);
    sharePreview = new SharePreview(this);
    videoListView = new VideoListView(this);
    surveyView = new SurveyView(this);
    playingDetailView = new PlayingDetailView(this);
    menuFullscreen = new MenuFullscreenView(this);

    searchBox = new TextBox(this);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    new TextInputSearchSkin(searchBox->textInput());
    searchBox->setPrompt(LanguageManager::instance().getTranslation(QStringLiteral("search")));
    searchBox->hide();
    playerControl = new PlayerControl(this);
    watchControlBar();

    virtualKeyboard = new VirtualKeyboardView(this);
    virtualKeyboard->hide();

    browserHeaderContainer = new QFrame(this);
    browserHeaderContainer->setObjectName(QStringLiteral("browserHeaderContainer"));
    browserHeaderContainer->setStyleSheet(
        QStringLiteral("#browserHeaderContainer { background: %1; }")
            .arg(Theme::css(Theme::surface())));
    auto* headerRow = new QHBoxLayout(browserHeaderContainer);
    browserHeader = new QFrame(browserHeaderContainer);
    auto* header = new QHBoxLayout(browserHeader);
    browserIndicator = new BusyIndicator(browserHeader);
    browserTitle = new QLabel(browserHeader);
    browserTitle->setFont(Theme::font(Theme::FONT_BODY, true));
    browserClose = new QLabel(QStringLiteral("\u2715"), browserHeader);
    browserClose->setFont(Theme::font(Theme::FONT_TITLE));
    header->addWidget(browserIndicator);
    // The stretch of 1 gives the title all spare width, which keeps the closing mark at the far
    // end of the header.
    header->addWidget(browserTitle, 1);
    header->addWidget(browserClose);
    headerRow->addWidget(browserHeader);
    browserHeaderContainer->hide();

    soundEffect = new ClickSound(this);

    watchTaps({appsImage, mainPlayer, overlayPlayer, customPlayer});
    connect(btnLivePlay, &QAbstractButton::clicked, this, &MainView::onLivePlay);
    connect(btnqrCode, &QAbstractButton::clicked, this, &MainView::onQrCode);
    // The picker's choices go through the controller, which refuses them during an ad.
    connect(resView, &ResView::resolutionChosen, this, [this](int index) {
        // m_controller is set only after the controller's constructor has returned, so a signal
        // that arrives during its start-up is dropped here instead of reaching a null pointer. The
        // other handlers test it for the same reason.
        if (m_controller)
            m_controller->changeResolution(index);
    });
    connect(resView, &ResView::autoToggled, this, [this](bool on) {
        if (m_controller)
            m_controller->autoResToggle(on);
    });
    connect(runningText2, &RunningText2::loginRequested, this, [this] {
        if (m_controller)
            m_controller->showPrivacyView(QStringLiteral("contentPrivacyState"));
    });
}

// Second half of the construction, called once by getInstance. The pop-ups' root is set first, so
// that a pop-up opened during the controller's start-up already finds its container.
void MainView::creationComplete()
{
    PopUpContainer::setRootContainer(this);
    // The controller's own start-up runs inside its construction; only then is it stored.
    auto* controller = new MainController(this);
    // As a child of the view, the controller is deleted with it and needs no delete of its own.
    controller->setParent(this);
    m_controller = controller;
    qApp->installEventFilter(this);
    // Panels that come and go take the focus while they show and give it back after.
    KeyNavigator* keys = KeyNavigator::instance();
    // These pointers must already be set, which createPanels has seen to. A new panel that takes
    // the focus while it shows has to be added to this list as well.
    for (QWidget* layer : QList<QWidget*>{menuView, customerMenuView, scheduleView, chatComponent,
                                          resView, videoListView, playingDetailView, shareView,
                                          sharePreview, surveyView, customPlayer, searchBox})
        keys->addLayer(layer);
}

void MainView::wireToggles()
{
    // The inner handler keeps the panel by value, because it runs long after this method has
    // returned.
    auto bind = [this](IconButton* toggle, QWidget* p) {
        // A panel in the layout follows its toggle at once. One outside it stays hidden and only
        // records the wish: turning the chat toggle on while the chat panel is excluded sets
        // pelmaWanted to true and shows nothing.
        connect(toggle, &QAbstractButton::toggled, this, [p](bool on) {
            if (includeInLayout(p))
                p->setVisible(on);
            else
                p->setProperty("pelmaWanted", on);
        });
    };
    // Only a change of a toggle is passed on; the state a toggle has at this moment is not applied
    // to its panel.
    const QList<QPair<IconButton*, QWidget*>> panels = {
        {playerControl->btnChannel, menuView},      {playerControl->btnSchedule, scheduleView},
        {playerControl->btnChat, chatComponent},    {playerControl->btnUser, customerMenuView},
        {playerControl->btnSearch, searchBox}};
    for (const auto& [toggle, panel] : panels)
        bind(toggle, panel);
    // The settings toggle is made when the bar first enters a state that holds it.
    connect(playerControl, &PlayerControl::settingButtonCreated, this,
            [this, bind](IconButton* toggle) { bind(toggle, resView); });
}

void MainView::setSound(bool on)
{
    // Off is a volume of 0, so the callers of soundEffect->play() need no check of their own.
    soundEffect->setVolume(on ? ClickSound::ON_VOLUME : 0);
}

// Plays the live event named in the application record, through the same routing as any other
// product.
void MainView::onLivePlay()
{
    soundEffect->play();
    const AppsPtr apps = AppsServices::getInstance()->apps;
    const std::optional<QJsonObject> live = apps ? apps->live_event.value() : std::nullopt;
    // If the record or its live event is missing, the product is built from a JSON null. The check
    // of the id below then catches both cases, along with an event that has no id.
    const auto product = std::make_shared<Product>(live ? QJsonValue(*live) : QJsonValue());
    if (product->product_id.value().isEmpty()) {
        if (m_controller)
            m_controller->showAlert(QStringLiteral("Unable to play"));
        return;
    }
    if (m_controller)
        m_controller->playProduct(product);
}

void MainView::onQrCode()
{
    soundEffect->play();
    // The button hides itself on use and stays hidden until other code shows it again.
    btnqrCode->hide();
    customPlayer->playQrCode();
}
