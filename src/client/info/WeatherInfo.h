#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>

// The weather line of the control bar: the weather at the playing channel's place, asked for
// at once and every 5 minutes, and stored as the last weather after each answer.
class WeatherInfo : public QLabel
{
    Q_OBJECT
public:
    static constexpr int REFRESH_MS = 5 * 60 * 1000;

    explicit WeatherInfo(QWidget* parent = nullptr);

    // Stops an earlier run; an empty or "0" value does nothing more; otherwise the line
    // shows the weather of that place and refreshes it every 5 minutes.
    void startWeatherInfo(const QString& latitude, const QString& longitude);
    // Ends the run and empties the line; the stored last weather stays.
    void stopWeatherInfo();

    bool isRunning() const { return m_refresh.isActive(); }
    QString latitude() const { return m_latitude; }
    QString longitude() const { return m_longitude; }
    // The refresh period (tests shorten it).
    void setRefreshInterval(int ms) { m_refresh.setInterval(ms); }

private:
    void request();

    QTimer m_refresh;
    QString m_latitude;
    QString m_longitude;
    // Answers of an earlier run (another channel's place) are dropped.
    quint64 m_run = 0;
};
