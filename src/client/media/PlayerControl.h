#pragma once

#include "client/components/IconButton.h"

#include <QFrame>
#include <QProperty>
#include <QString>
#include <memory>

class QLabel;
class QTimer;
class WeatherInfo;

// The control bar. Its panel toggles stand for the open side panels: selecting one (by
// the user) clears the other five; the root container shows and hides the panels.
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

    explicit PlayerControl(QWidget* parent = nullptr);
    ~PlayerControl() override;

    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    QString lastState;

    QProperty<QString> status;
    QProperty<QString> title;
    QProperty<QString> resName;
    QProperty<double> seekTimeMax{0};
    QProperty<double> seekTime{0};
    QProperty<double> seekTimeAds{0};
    QProperty<double> seekTimeAdsMax{0};
    QProperty<QString> adsTitle;
    QProperty<double> bytepersec{0};
    QProperty<double> totalpacketdata{0};
    QProperty<double> bufferlength{0};

    // The present time as "HH:mm", refreshed every minute.
    void startCurrTime();
    void stopCurrTime();
    bool isClockRunning() const { return m_clock != nullptr; }
    QString clockText() const;

    // The five panel toggles and the search toggle.
    IconButton* btnChannel;
    IconButton* btnSchedule;
    IconButton* btnChat;
    IconButton* btnSetting;
    IconButton* btnUser;
    IconButton* btnSearch;
    QList<IconButton*> panelToggles() const;

    IconButton* btnShare;
    WeatherInfo* weatherInfo;

    IconButton* btnPlay;
    IconButton* btnStop;
    IconButton* btnPause;
    IconButton* btnSkipAds;
    IconButton* btnDetail;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void userSelected(IconButton* toggle);
    void updateClock();

    QString m_state = stopState;
    QLabel* m_title;
    QLabel* m_status;
    QLabel* m_clockLabel;
    std::unique_ptr<QTimer> m_clock;
    QPropertyNotifier m_titleNotifier;
    QPropertyNotifier m_statusNotifier;
};
