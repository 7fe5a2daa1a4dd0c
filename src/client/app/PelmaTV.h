#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class AppsAlert;
class BusyIndicator;
class Event;
class MainView;
class QLabel;
class QPushButton;
class QTimer;

// The application class of this edition: the splash, the edition's authentication and,
// once the service accepts the edition, the root container over the splash.
class PelmaTV : public QWidget
{
    Q_OBJECT
public:
    enum class State
    {
        Waiting,        // splash, until the start delay has passed
        Authenticating, // the request runs: "pleasewait"
        Failed,         // the request failed: "httprequesterror" and the try-again button
        Accepted,       // the root container is shown
        Refused,        // the service refused the edition: the splash stays
    };
    Q_ENUM(State)

    explicit PelmaTV(QWidget* parent = nullptr);
    ~PelmaTV() override;

    State state() const { return m_state; }

    // Runs once the window is laid out (its first show): sets the start roots and the
    // language, and starts the one-shot start delay.
    void init();
    // Shows the start-up message dialog for the current edition record.
    void openAlert(int status);

    // Splash elements.
    QWidget* progressBar;
    BusyIndicator* progressIndicator;
    QLabel* message;
    QPushButton* btnTryAgain;

    // The start delay while it is pending, else none.
    QTimer* startTimer() const { return m_startTimer.get(); }
    // The start-up message dialog while it is open.
    AppsAlert* appsAlert() const;
    MainView* mainView() const;

Q_SIGNALS:
    void stateChanged(PelmaTV::State state);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void appsAuth();
    void onAuthCompleted(const Event& event);
    void onAuthError(const Event& event);
    void showStartMessage(int status, bool accepted);
    void setDevicePreferences();
    void setState(State state);
    void buildSplash();
    void layoutSplash();
    QImage splashImage() const;

    State m_state = State::Waiting;
    bool m_initDone = false;
    std::unique_ptr<QTimer> m_startTimer;
    QPointer<AppsAlert> m_alert;
    QPointer<MainView> m_mainView;
    mutable QImage m_splash;
};
