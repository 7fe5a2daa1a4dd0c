#pragma once

#include "client/components/IconButton.h"

#include <QFrame>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <memory>
#include <vector>

class Event;
class QHBoxLayout;
class QLabel;
class QSlider;
class QTimer;
class WeatherInfo;
class MainController;

// The control bar. It owns no playback: each button calls the controller, and the
// controller copies the player's reports into the display fields and names the bar's view
// state. The panel toggles stand for the side panels of the root container, which follows
// their selected flags; a tap (not a flag set from code) clears the others and prepares
// the panel.
class PlayerControl : public QFrame
{
    Q_OBJECT
public:
    static inline const QString stopState = QStringLiteral("stopState");
    static inline const QString liveState = QStringLiteral("liveState");
    static inline const QString vodState = QStringLiteral("vodState");
    static inline const QString pauseState = QStringLiteral("pauseState");
    static inline const QString radioState = QStringLiteral("radioState");
    static inline const QString adsState = QStringLiteral("adsState");
    static constexpr int CLOCK_MS = 60000;
    static constexpr int RES_NAME_LENGTH = 3;

    explicit PlayerControl(QWidget* parent = nullptr);
    ~PlayerControl() override;

    QString currentState() const { return m_state; }
    // Places the state's components and runs its entry rule; an unknown name is ignored.
    void setCurrentState(const QString& state);
    // The state to return to after a full-screen ad (the controller's own note).
    QString lastState;

    // Display fields: storing one updates the bar at once.
    QProperty<QString> title;
    QProperty<QString> status;
    QProperty<QString> adsTitle;
    QProperty<double> seekTime{0};
    QProperty<double> seekTimeMax{0};
    QProperty<double> seekTimeAds{0};
    QProperty<double> seekTimeAdsMax{0};
    QProperty<double> bytepersec{0};
    QProperty<double> totalpacketdata{0};
    // The rendition's name, cut to its first three characters when longer.
    QString resName() const { return m_resName; }
    void setResName(const QString& name);
    // Buffer fill in percent. Storing it (a repeated value too) also sets the meter text.
    double bufferlength() const { return m_bufferlength; }
    void setBufferlength(double percent);
    // Five squares for the buffer fill; empty until the first fill is stored.
    QString meterText() const { return m_meter; }
    static QString meterFor(double bufferlength);
    // A position or duration on the seek bars: minutes and seconds ("00:34"), with the
    // hours in front from one hour on ("1:02:05").
    static QString positionText(double seconds);

    // The edition's icon size when the bar was made, and the labels' text size.
    int iconSize;
    int fontSize = 18;

    // The local time as "HH:mm", refreshed every minute from the call; one timer at most.
    void startCurrTime();
    void stopCurrTime();
    bool isClockRunning() const { return m_clock != nullptr; }
    QTimer* clockTimer() const { return m_clock.get(); }
    QString clockText() const;

    // The panel toggles; btnSetting is none until the bar first enters a state holding it.
    IconButton* btnChannel;
    IconButton* btnSchedule;
    IconButton* btnChat;
    IconButton* btnUser;
    IconButton* btnSearch;
    IconButton* btnSetting = nullptr;
    // The toggles that exist, btnSearch left out (the root container's clearing rules).
    QList<IconButton*> panelToggles() const;

    IconButton* btnPlay;
    IconButton* btnPause;
    IconButton* btnStop;
    IconButton* btnSkipAds;
    IconButton* btnShare;
    IconButton* btnContentDetail;
    // Position and duration of the item; the user seeks with it (value in milliseconds).
    QSlider* seekBar;
    QLabel* seekBarStart;
    QLabel* seekBarEnd;
    // Progress of a full-screen ad, display only (value in milliseconds).
    QSlider* seekBarAds;
    QLabel* AdsSeekBarStart;
    QLabel* AdsSeekBarEnd;
    WeatherInfo* weatherInfo;
    QWidget* leftFrame;
    QWidget* rightFrame;
    QWidget* seekbarFrame;

    // Whether a share waits for a sign-in begun from the share button.
    bool shareWaitsForSignIn() const { return m_shareWaiting; }

    // The buttons' side now: the edition's icon size, or less where the shown buttons
    // would not fit the bar's width at that size.
    int buttonSize() const { return m_buttonSize; }
    // Fits the buttons to a bar of this width (the container asks before it sizes the bar,
    // since the bar's height follows its buttons).
    void fitTo(int width);
    // The bar's buttons, whether shown or not.
    QList<IconButton*> buttons() const;

Q_SIGNALS:
    // btnSetting was just made; the root container binds its panel to it.
    void settingButtonCreated(IconButton* button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildInfoArea();
    QWidget* buildSeekArea(QSlider*& slider, QLabel*& start, QLabel*& end, bool ads);
    void bindFields();
    QLabel* makeLabel(QWidget* parent, bool bold, bool muted);
    void placeFor(const QString& state);
    void ensureSettingButton();
    void runEntryRule(const QString& state);
    void updateClock();
    void updateSeekBar();
    void updateAdsBar();
    void updateThroughput();

    // Taps (PlayerControlTaps.cpp).
    void wireButtons();
    void toggleTapped(IconButton* toggle);
    void onShare();
    void onSignedInForShare(const Event& event);
    void onRootStateChanged(const QString& state);
    void dropShareWait();
    MainController* controller() const;

    QString m_state;
    QString m_meter;
    QString m_resName;
    double m_bufferlength = 0;
    QHBoxLayout* m_leftRow;
    QLayout* m_side;
    int m_buttonSize = 0;
    bool m_fitting = false;
    QHBoxLayout* m_rightRow;
    QWidget* m_infoRow;
    QWidget* m_adsInfoRow;
    QLabel* m_title;
    QLabel* m_status;
    QLabel* m_stopLabel;
    QLabel* m_playLabel1;
    QLabel* m_playLabel2;
    QLabel* m_adsTitle;
    QLabel* m_clockLabel;
    QWidget* m_seekArea;
    QWidget* m_adsSeekArea;
    std::unique_ptr<QTimer> m_clock;
    bool m_shareWaiting = false;
    quint64 m_shareWaitGeneration = 0;
    std::vector<QPropertyNotifier> m_notifiers;
};
