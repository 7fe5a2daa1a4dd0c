/*
 * Keeps a position and a refresh timer behind a small muted label. Starting first stops and clears
 * everything, so an unset position leaves the label empty and the timer idle.
 */
#include "client/views/WeatherInfo.h"

#include "client/skins/Theme.h"

WeatherInfo::WeatherInfo(QWidget* parent) : QLabel(parent)
{
    setFont(Theme::font(Theme::FONT_SMALL));
    setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::textMuted())));
    m_refresh.setInterval(REFRESH_MS);
}

void WeatherInfo::startWeatherInfo(const QString& latitude, const QString& longitude)
{
    stopWeatherInfo();
    // Empty or exactly "0" counts as unset, and one such coordinate is enough to start nothing.
    const auto unset = [](const QString& v) { return v.isEmpty() || v == QLatin1String("0"); };
    if (unset(latitude) || unset(longitude))
        return;
    m_latitude = latitude;
    m_longitude = longitude;
    m_refresh.start();
}

void WeatherInfo::stopWeatherInfo()
{
    m_refresh.stop();
    m_latitude.clear();
    m_longitude.clear();
    clear();
}
