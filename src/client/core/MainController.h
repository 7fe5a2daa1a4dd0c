#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/AdsContent.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Content.h"
#include "foundation/model/Menu.h"
#include "foundation/model/Customer.h"
#include "foundation/model/Menu.h"
#include "foundation/model/Product.h"
#include "foundation/model/Program.h"
#include "foundation/model/Weather.h"

#include <QJsonObject>
#include <QObject>
#include <QDateTime>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class AlertDialog;
class PlayerEvent;
class PopupRelatedContent;
class RepeatTimer;
class StreamAlert;
class StreamItem;
class MainView;
class VirtualKeyboardGbl;
class WebPage;
class QUrl;

// The client's one controller. The root container constructs it when its own creation is
// complete; every other part reaches it through MainView's controller().
class MainController : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString onChannelChanged = QStringLiteral("onChannelChanged");
    static inline const QString onScheduleNowUpdated = QStringLiteral("onScheduleNowUpdated");
    static inline const QString onLoginSuccess = QStringLiteral("onLoginSuccess");
    static inline const QString onSignupSuccess = QStringLiteral("onSignupSuccess");

    // Set at start-up from the edition's features "chat_public" and "chat_morik".
    static inline bool CHAT_PUBLIC_ENABLED = false;
    static inline bool CHAT_MORIK_ENABLED = false;
    static inline bool isVirtualKeyboard = true;

    // The choices of the settings panel, as {value, label}.
    using Option = QPair<QString, QString>;
    static inline QList<Option> formatOptArray;
    static inline QList<Option> modeDeviceOptArray;
    static inline QStringList langOptArray;

    // Runs the start-up sequence.
    explicit MainController(MainView* view);
    ~MainController() override;

    // The root container it was constructed with.
    MainView* instance;

    // --- In-app browser ---
    // The in-app browser's page, while one is open.
    QPointer<QWidget> webView;
    // Opens url under the browser header titled title; onClose runs when the browser closes
    // by its close image, a closing address or a load error. Without showHeader the header
    // goes once the page has loaded. Only http and https addresses open.
    void openWebView(const QString& title, const QString& url, std::function<void()> onClose = {},
                     bool showHeader = true);
    // Closes the browser; false when that failed. onClose is not called on this road.
    bool closeWebView();
    // The map position the last page handed back; "0" at start and after a close.
    QString lastLongitude = QStringLiteral("0");
    QString lastLatitude = QStringLiteral("0");
    // The page behind webView.
    WebPage* webPage() const { return m_webPage; }
    // The header height for the edition's font size and the screen's density.
    static int browserHeaderHeight();

    // --- On-screen keyboards and search ---
    // What a keyboard reports when it closes: whether it committed, and the text.
    using KeyboardClosed = std::function<void(bool commit, const QString& text)>;
    // Opens the in-layout keyboard on the tapped field (none: its own input only), or
    // retargets it when open; the callbacks of the opening call stay until it closes. The
    // control bar hides meanwhile. Nothing off devices.
    void openKeyboard(QObject* tapped = nullptr, const QString& enterText = QString(),
                      KeyboardClosed onClosed = {}, std::function<void(const QString&)> onSend = {},
                      std::function<void()> onOpen = {});
    // Hides the in-layout keyboard when it is visible, closing it without commit.
    void closeKeyboard();
    // Opens the pop-up keyboard over the dialogs on the tapped field; refused while open.
    void openKeyboardPopUp(QObject* tapped, const QString& enterText = QString(),
                           KeyboardClosed onClosed = {},
                           std::function<void(const QString&)> onSend = {},
                           std::function<void()> onOpen = {});
    // Closes the pop-up keyboard without commit when it is open.
    void closeKeyboardPopUp();
    // The pop-up keyboard, once created.
    VirtualKeyboardGbl* virtualKeyboard = nullptr;
    // The search field's search and the control bar's; both lead to the product list.
    void doSearchDialog();
    // The product list for these fields, with or without its back button.
    void showVideoList(const QVariantMap& fields, bool showBack = true);

    // --- Keyboards of the account, commerce and chat screens ---
    // Opens the keyboard for a field a screen reports tapped: the pop-up keyboard when the
    // field lies inside a pop-up (closed again with that pop-up), else the in-layout one.
    // An empty enter text leaves the key's label as it is. Nothing without a root container.
    static void hostKeyboard(QObject* field, const QString& enterText = QStringLiteral("Done"));

    // The controller's one alert.
    void showAlert(const QString& message, bool btnCloseVisible = true,
                   std::function<void()> onSelectYes = {}, std::function<void()> onSelectNo = {},
                   bool modal = false, std::function<void()> onClose = {});
    void closeAlert();
    AlertDialog* alert() const { return m_alert; }

    // A catalogue item to play.
    void playProduct(ProductPtr product);
    ProductPtr lastRequestedProduct() const { return m_lastProduct; }
    void playPipProduct(ProductPtr product);
    ProductPtr lastPipProduct() const { return m_lastPipProduct; }
    // The rendition index handed to the main player at every start.
    int resSelectedIdx = 1;
    // The play request waiting for its answer, or none (only the newest one counts).
    StreamItem* pendingStream() const;
    StreamItem* pendingPipStream() const;
    // Types the information-channel host shows (5 as a game movie).
    static bool isInformationType(int type);

    // --- Radio, information channels and photo galleries ---
    void playRadio(const ChannelPtr& channel);
    void playPipRadio(const ChannelPtr& channel);
    void playCustom(int type, const QString& title, const QString& description,
                    const QString& addparam);
    void playGallery(int index, const RecordList<Product>& photos, const QString& programId,
                     const QString& title, const QString& description, const QString& addparam,
                     bool slideShow = false);
    void playPipGallery(int index, const RecordList<Product>& photos, const QString& programId,
                        const QString& title, const QString& description,
                        const QString& addparam, bool slideShow = false);
    // Fetches a gallery's photos, then shows them.
    void getGalleryList(const ProductPtr& product, bool forPip = false);

    // --- Playback operations the control bar calls ---
    // True while the main player plays.
    bool isPlaying = false;
    void play(ChannelPtr channel, ProgramPtr program = nullptr, int playListIdx = 0,
              double seekTime = 0);
    // Ends the ads and the main player and puts the control bar into "stopState"; a stop
    // that is not full leaves a shown information view alone and offers nothing after it.
    void stop(bool full = true);
    void pause();
    void playResume();
    void seekBarChangeStart();
    void seekBarChangeEnd(int seconds);
    // Ends every ad over the player and gives the player area back.
    void stopAds();

    // --- Screens the control bar opens ---
    void showPlayingDetail();
    void showMenuList();
    // The keyboard without a field, its text searched on commit.
    void showSearchDialog();
    // The login form in the given host state; the first sign-in or sign-up there is
    // announced again on the controller as "onLoginSuccess" or "onSignupSuccess".
    void showPrivacyView(const QString& state);
    // The share targets of the last viewed channel or programme; the sign-in panel first
    // when nobody is signed in.
    void showShareView();
    // The screenshot share form with a picture of the root container.
    void shareSnapshot();

    // Closes the chat connection, then exits the client.
    void cleanAndExitApp();
    // What exiting does (tests replace it); by default the application quits.
    static void setExitHandler(std::function<void()> handler);

    // --- Account and settings (the sign-in gate, the user menu's calls) ---
    // The sign-in gate for editions whose status asks for a sign-in (-1) or a subscription
    // (-2); nothing for other editions.
    void appsLoginFirst();
    // The subscription check of editions that require one: the edition's payment page in
    // the browser and, when the customer holds no plan, the plan dialog.
    void checkSubscription();
    // Signs the customer out through the user menu's form, which then runs the gate again.
    void doLogout();
    // The plan dialog the subscription check opened last.
    QPointer<QWidget> subscriptionDialog;
    // The My Flight form in the player area.
    void showMyFlightInfo();
    // The progress pop-up: a new one opens with the message, or only the message changes
    // when one is open; update and close do nothing without one.
    void showProgressView(const QString& message, double current = 0, double total = 100);
    void updateProgressView(double current);
    void closeProgressView();
    // The open ProgressAlert, or none.
    QPointer<QWidget> progressView;

    // --- Life-cycle, launch arguments, network and opening dialogs ---
    // A video was stopped because the client went to the background.
    bool isOnActiveApps = false;
    // 0 none, 1 Wi-Fi, 2 mobile.
    int lastNetworkType = 0;
    // The container's state when the last play request started.
    QString lastState;
    RepeatTimer* backgroundTimer() const { return m_backgroundTimer; }
    RepeatTimer* referralTimer() const { return m_referralTimer; }
    RepeatTimer* surveyTimer() const { return m_surveyTimer; }
    int pendingLaunchPolls() const;

    void onDeactivate();
    void onActivate();
    // Launch arguments: at least three ";"-separated parts (product id, channel type id,
    // title) after an optional "?"; they play once the edition is ready.
    void onInvoke(const QStringList& arguments);
    // The parts a launch plays, or none when the arguments do not name a product.
    static std::optional<QStringList> parseLaunchArguments(const QStringList& arguments);
    void playAutomatic(const QStringList& parts);
    void onNetworkChange();

    void showFlightInfoDialog(bool showResult = false);
    void showRoomLoginInfoDialog(bool showResult = false);
    void showTicketInfoDialog(bool showResult = false);
    void showInputReferralCodeDialog();

    // The audience poll 20 s after an item starts (not restarted while pending).
    void startTimerSurvey();
    void stopTimerSurvery();

    // --- Screens, stream pop-up, poll and ticker ---
    void showRelatedList(const RecordList<Product>& items);
    void closeRelatedList();
    PopupRelatedContent* popupRelated() const;
    void showSchedule(const ChannelPtr& channel);
    void showMenuFullScreen(const MenuPtr& menu);
    void showSurvey();
    void showRunningText();
    void showStreamAlert(const QString& message, bool busy = true, bool closeButton = false,
                         bool timeout = true);
    void closeStreamAlert();
    StreamAlert* alertStream() const;
    void takeSnapshot();

    // --- Picture-in-picture ---
    // The same gate as the main player: premium, sign-in and the payment check.
    void playPip(ChannelPtr channel, ProgramPtr program = nullptr, int playListIdx = 0,
                 double seekTime = 0);
    void switchPlayerSound();
    void pipSwitch();
    void pipFullscreen();
    void pipClose();
    void pipVolume();

    // --- Player reports ---
    void onMainMediaPlayer(const PlayerEvent& event);

    // --- Playback controls and ads ---
    // Back to the product list when the last play started from it.
    void backToVideoList();
    // A rendition of the main player's list; refused while a full-screen ad plays.
    void changeResolution(int index);
    void autoResToggle(bool on);
    // Starts the ads of the playing item that are due now (nothing without ads).
    void startAds();
    // A full-screen ad's hold on the main player; the text is not read.
    void onMainPlayerHaveToPauseEvent(const QString& = QString());
    void onMainPlayerHaveToResumedEvent(const QString& = QString());
    // The ad overlay's reports: full-screen and resizing ads take over the player area.
    void onAdsPlayerStatusEvent(const PlayerEvent& event);

private:
    // --- Play routing: the request, its answer and the gate ---
    struct PlayRequest
    {
        ChannelPtr channel;
        ProgramPtr program;
        int playListIdx = 0;
        double seekTime = 0;
    };
    // What the gate keeps of an answer while the payment check runs.
    struct PlayAnswer
    {
        ChannelPtr channel;
        ProgramPtr program;
        int rcode = 0;
        QString rmessage;
        QString token;
        double bufferTime = 1;
        RecordList<Content> playList;
        RecordList<Product> relatedList;
        RecordList<AdsContent> adsList;
        WeatherPtr weather;
        static PlayAnswer of(const StreamItem& item);
    };
    StreamItem* newStreamRequest(QPointer<StreamItem>& slot, const PlayRequest& request,
                                 bool pip);
    void dropStreamRequest(QPointer<StreamItem>& item);
    void onStreamCompleted(const PlayAnswer& answer, const PlayRequest& request);
    void onPipStreamCompleted(const PlayAnswer& answer, const PlayRequest& request);
    void showGateSignIn(std::function<void()> afterSignIn);
    void checkPayment(const ProgramPtr& program, std::function<void()> onPaid);
    void openPaymentPage(const ProgramPtr& program);
    void allowPlay(const PlayAnswer& answer, const PlayRequest& request);
    void startPip(const PlayAnswer& answer, const PlayRequest& request);
    void openShopPage(const ChannelPtr& channel, const ProgramPtr& program);
    void onItemStarted(const QVariantMap& message);
    void onGalleryList(const ProductPtr& product, bool forPip, const QJsonObject& answer);
    void switchSoundToMainPlayer();
    void switchSoundToPipPlayer();
    // --- Playback controls and ads (private) ---
    // A full-screen or right-hand ad hides the small player, pausing an on-demand item
    // (stopping anything else when stopOthers); it comes back if still connected.
    void hidePipForAds(bool stopOthers);
    void restorePipAfterAds();
    // Pauses or resumes an on-demand item in the main player (resume: only when paused).
    void holdMainVod(bool hold);
    QPointer<StreamItem> m_stream;
    QPointer<StreamItem> m_pipStream;
    ProductPtr m_lastPipProduct;
    std::function<void()> m_afterGateSignIn;
    bool m_gateSignInWired = false;
    quint64 m_paymentCheck = 0;
    quint64 m_galleryRequest = 0;

    // Registers for an answer and its failure; the first of them removes both.
    void awaitAnswer(EventDispatcher* source, const QString& completed, const QString& failed,
                     std::function<void(const Event&)> onCompleted,
                     std::function<void(const Event&)> onFailed = {});
    void watchKeyboardTaps();
    // The search field's commit: its text searched, then the field cleared and hidden.
    void searchFieldCommitted();
    void watchSearchField();
    void startReferralWindow();
    void referralTick(const QDateTime& deadline);
    void showPremiumSubscription(const ChannelPtr& channel);
    bool eventFilter(QObject* watched, QEvent* event) override;

    RepeatTimer* m_backgroundTimer = nullptr;
    RepeatTimer* m_referralTimer = nullptr;
    RepeatTimer* m_surveyTimer = nullptr;
    QList<QPointer<RepeatTimer>> m_launchPolls;
    QPointer<PopupRelatedContent> m_popupRelated;
    QPointer<StreamAlert> m_alertStream;
    quint64 m_surveyRequest = 0;
    bool m_privacyWired = false;
    bool m_shareWaitsForSignIn = false;

    AlertDialog* m_alert = nullptr;
    std::function<void()> m_onYes;
    std::function<void()> m_onNo;
    std::function<void()> m_onClose;
    ProductPtr m_lastProduct;
    // The browser's page and the close actions of the openings since it opened.
    WebPage* m_webPage = nullptr;
    QList<std::function<void()>> m_webOnClose;
    bool m_webShowHeader = true;
    void onWebAddress(const QUrl& url);
    void webCloseAction();
    void placeWebPage(bool withHeader);
    QObject* m_browserCloseTap = nullptr;
    // The sign-in gate's registrations: at most one of each kind while it waits.
    void onGateSignedIn(const Event& event);
    void onGateMorikSignedIn(const Event& event);
    void silentLogin(const CustomerPtr& stored);
    void onPlansListed();
    // The handlers of the keyboard's opening call; empty while it is closed.
    QList<EventDispatcher::Handle> m_keyboardHandles;
    QList<EventDispatcher::Handle> m_popUpHandles;
    bool m_reloginPending = false;
    bool m_subscriptionPending = false;
};
