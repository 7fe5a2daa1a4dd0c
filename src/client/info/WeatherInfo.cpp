/*
 * Keeps a one-line weather label up to date for one place. Starting a run stores the coordinates,
 * asks at once and then on each timer tick; an answer becomes the label's text and is saved as the
 * last weather. A run number ties each answer to the run that asked for it.
 */
#include "client/info/WeatherInfo.h"

#include "client/skins/Theme.h"
#include "foundation/model/Weather.h"
#include "foundation/services/Config.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/HttpUtil.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
QString textOf(const QJsonValue& v)
{
    // The service may give a value as a number or as a string: 28.5 becomes "28.5", 30 becomes
    // "30", and other kinds become an empty string.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 10);
    return v.toString();
}
} // namespace

WeatherInfo::WeatherInfo(QWidget* parent) : QLabel(parent)
{
    setObjectName(u"weatherInfo"_s);
    setTextFormat(Qt::PlainText);
    setFont(Theme::font(Theme::FONT_SMALL));
    setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::textMuted())));
    m_refresh.setInterval(REFRESH_MS);
    connect(&m_refresh, &QTimer::timeout, this, &WeatherInfo::request);
}

void WeatherInfo::startWeatherInfo(const QString& latitude, const QString& longitude)
{
    // Runs even when the new coordinates are then refused, so the previous place's weather does
    // not linger.
    stopWeatherInfo();
    const auto unset = [](const QString& v) { return v.isEmpty() || v == QLatin1String("0"); };
    if (unset(latitude) || unset(longitude))
        return;
    m_latitude = latitude;
    m_longitude = longitude;
    // The timer first fires after a whole interval, so the first request is made by hand.
    request();
    m_refresh.start();
}

void WeatherInfo::stopWeatherInfo()
{
    // Answers still on their way carry the old number and no longer match.
    ++m_run;
    m_refresh.stop();
    m_latitude.clear();
    m_longitude.clear();
    clear();
}

void WeatherInfo::request()
{
    const quint64 run = m_run;
    const QString latitude = m_latitude;
    const QString longitude = m_longitude;
    const FieldMap fields{{u"content_latitude"_s, latitude}, {u"content_longitude"_s, longitude}};
    // A failure is ignored: the line keeps its text and the next tick asks again.
    HttpUtil::getInstance()->sendHttpRequest(
        QUrl(Config::SERVICE_PATH + u"services/weather"_s), fields, this,
        [this, run, latitude, longitude](const QByteArray& body) {
            if (run != m_run)
                return;
            const QJsonObject answer = HttpUtil::responseJSON(body).toObject();
            // One of the two values is enough; with only a temperature of 30 the line reads "
            // (30C)".
            if (!answer.contains("cuaca"_L1) && !answer.contains("suhu"_L1))
                return;
            const QString line = textOf(answer.value("cuaca"_L1)) + u" ("_s +
                                 textOf(answer.value("suhu"_L1)) + u"C)"_s;
            setText(line);
            auto weather = std::make_shared<Weather>();
            weather->latitude = Text(latitude);
            weather->longitude = Text(longitude);
            weather->weather_text = Text(line);
            UserActivity::getInstance()->saveLastWeather(weather);
        },
        [](const HttpFailure&) {});
}
