#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Product.h"
#include "foundation/model/Program.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AlertDialog;
class MainView;
class VirtualKeyboardGbl;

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

    explicit MainController(MainView* view);
    ~MainController() override;

    // The root container it was constructed with.
    MainView* instance;

    // The in-app browser, while one is open.
    QPointer<QWidget> webView;
    // Closes the browser; false when that failed.
    bool closeWebView();

    // The pop-up keyboard, once created.
    VirtualKeyboardGbl* virtualKeyboard = nullptr;
    // Hides the in-layout keyboard when it is visible, closing it without commit.
    void closeKeyboard();

    // The controller's one alert.
    void showAlert(const QString& message, bool btnCloseVisible = true,
                   std::function<void()> onSelectYes = {}, std::function<void()> onSelectNo = {},
                   bool modal = false, std::function<void()> onClose = {});
    void closeAlert();
    AlertDialog* alert() const { return m_alert; }

    // A catalogue item to play.
    void playProduct(ProductPtr product);
    ProductPtr lastRequestedProduct() const { return m_lastProduct; }

    // --- Playback operations the control bar calls ---
    // True while the main player plays.
    bool isPlaying = false;
    void play(ChannelPtr channel, ProgramPtr program = nullptr, int playListIdx = 0,
              double seekTime = 0);
    // Stops the ads and the main player and puts the control bar into "stopState".
    void stop(bool full = true);
    void pause();
    void playResume();
    void seekBarChangeStart();
    void seekBarChangeEnd(int seconds);
    // Ends every ad over the player and returns the control bar to its lastState.
    void stopAds();

    // --- Screens the control bar opens ---
    void showPlayingDetail();
    void showMenuList();
    void showSearchDialog();
    // The login form in the given host state; a sign-in or sign-up begun there is announced
    // again on the controller as "onLoginSuccess" or "onSignupSuccess".
    void showPrivacyView(const QString& state);
    // The share targets of the last viewed channel or programme.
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
    // The My Flight form in the player area.
    void showMyFlightInfo();

private:
    AlertDialog* m_alert = nullptr;
    std::function<void()> m_onYes;
    std::function<void()> m_onNo;
    std::function<void()> m_onClose;
    ProductPtr m_lastProduct;
};
