#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class AlertDialog;
class AlertDialogEvent;
class ClickSound;
class CounterView;
class CustomPlayerView;
class CustomerMenuView;
class BusyIndicator;
class IconButton;
class IndexView;
class MainController;
class MenuFullscreenView;
class MenuView;
class OverlayPlayerView;
class PipView;
class PlayerControl;
class PlayerView;
class PlayingDetailView;
class PrivacyView;
class ResView;
class RunningText;
class RunningText2;
class ScheduleList;
class SharePreview;
class ShareView;
class SurveyView;
class TextBox;
class VideoListView;
class VirtualKeyboardView;
class QFrame;
class QMouseEvent;

// The one full-screen container of the client. It holds every player, screen and panel as
// a named field, switches among its view states, answers the hardware BACK and MENU keys,
// closes open panels when the picture is tapped, asks before the client exits, and
// creates the controller.
class MainView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(
        QString currentState READ currentState WRITE setCurrentState NOTIFY currentStateChanged)

public:
    static inline const QString defaultState = QStringLiteral("default");
    static inline const QString scheduleState = QStringLiteral("scheduleState");
    static inline const QString videoListState = QStringLiteral("videoListState");
    static inline const QString videoDetailState = QStringLiteral("videoDetailState");
    static inline const QString surveyState = QStringLiteral("surveyState");
    static inline const QString privacyState = QStringLiteral("privacyState");
    static const QStringList& states();

    // The one container, created on the first call.
    static MainView* getInstance();
    // The container when it exists, else none (nothing is created).
    static MainView* existing();
    ~MainView() override;

    // None while the controller's own start-up runs inside its construction.
    MainController* controller() const { return m_controller; }

    QString currentState() const { return m_state; }
    // The empty text returns to "default"; an unknown state is ignored.
    void setCurrentState(const QString& state);

    // The tap rule, for a tap on the given target.
    void clearScreen(QObject* target);
    // The main player in front: the backdrop, which lies over it while nothing plays, goes.
    void showMainPlayer();
    // 0.05 when on, else 0.
    void setSound(bool on);
    // The BACK and MENU rules; true when the key was consumed.
    bool handleBackKey();
    bool handleMenuKey();
    // Opens the exit question unless it is open.
    void showExitDialog();
    AlertDialog* exitAlert() const { return m_exitAlert; }

    // Whether a panel takes part in the layout; a panel out of it is hidden.
    static void setIncludeInLayout(QWidget* panel, bool include);
    static bool includeInLayout(const QWidget* panel);
    // Makes the control bar visible and part of the layout (when the container exists).
    static void showControlBar();
    // The control bar visible and in the layout, or hidden and out of it.
    void setControlBarShown(bool shown);
    // The panels opened from the control bar's toggles close: a view that hides the bar takes
    // the toggles with it, and a panel left open over it would have nothing to close it.
    void closeBarPanels() { clearPanelToggles(); }

    // --- Playback controls and ads ---
    // Lays the panels out now (the ad overlay needs its final size before ads start).
    void completeLayout() { layoutPanels(); }

    // Groups of the layout that come and go with the states.
    QList<QWidget*> groupA() const;
    QList<QWidget*> groupB() const;
    QList<QWidget*> groupC() const;

    PlayerView* mainPlayer;
    PipView* pipComponent;
    OverlayPlayerView* overlayPlayer;
    CustomPlayerView* customPlayer;
    QLabel* appsImage;
    PlayerControl* playerControl;
    ResView* resView;
    RunningText* runningText;
    RunningText2* runningText2;
    MenuView* menuView;
    MenuFullscreenView* menuFullscreen;
    CustomerMenuView* customerMenuView;
    ScheduleList* scheduleView;
    VideoListView* videoListView;
    PlayingDetailView* playingDetailView;
    ShareView* shareView;
    SharePreview* sharePreview;
    SurveyView* surveyView;
    CounterView* counterView;
    IndexView* chatComponent;
    PrivacyView* privacyView = nullptr; // created when "privacyState" first holds
    TextBox* searchBox;
    VirtualKeyboardView* virtualKeyboard;
    QFrame* browserHeaderContainer;
    QFrame* browserHeader;
    QLabel* browserTitle;
    QLabel* browserClose;
    BusyIndicator* browserIndicator;
    IconButton* btnLivePlay;
    IconButton* btnqrCode;
    ClickSound* soundEffect;

Q_SIGNALS:
    void currentStateChanged(const QString& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class TapFilter;
    MainView();
    void watchTaps(const QList<QWidget*>& pictures);
    void createPanels();
    void creationComplete();
    void wireToggles();
    void applyState(const QString& previous);
    QWidget* shownPanel(const QString& state) const;
    void layoutPanels();
    // The ads lie above the control bar while it shows, so none is hidden under it.
    void placeOverlay();
    // The counter and the QR button give way to a page over the whole screen.
    void placeTopButtons();
    void watchControlBar();
    bool anyPanelToggleSelected() const;
    void clearPanelToggles();
    bool popUpKeyboardOpen() const;
    void closeKeyboard();
    void onLivePlay();
    void onQrCode();
    void onExitConfirmed(const AlertDialogEvent& event);

    static MainView* s_instance;
    MainController* m_controller = nullptr;
    AlertDialog* m_exitAlert = nullptr;
    QString m_state = defaultState;
};
