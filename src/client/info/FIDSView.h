#pragma once

#include "client/info/InfoView.h"

#include <QJsonObject>

class InfoRequest;
class InfoTableView;
class QTabBar;
class QTimer;

// The flight board: departures and arrivals under two tabs; the shown table steps every 5 s
// and the board reloads silently every 13th step.
class FIDSView : public InfoView
{
    Q_OBJECT
public:
    static constexpr int REFRESH_TICKS = 12;

    explicit FIDSView(QWidget* parent = nullptr);

    void getFIDS(const QString& airportCode, bool showProgress = true);
    void clearData();
    // One step of the timer.
    void tick();
    void setTab(int index);

    QString lastAirportCode() const { return m_code; }
    int animCounter() const { return m_counter; }
    QTimer* timerAnim() const { return m_timer; }

    QTabBar* tabFIDSType;
    InfoTableView* tableDeparture;
    InfoTableView* tableArrival;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onAnswer(const QJsonObject& answer);
    void startScrolling();
    void setTabTitles();

    InfoRequest* m_request;
    QTimer* m_timer;
    QString m_code;
    int m_counter = 0;
    bool m_running = false;
};
