#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>

// (Foundation form; the record issue completes it.)
class Weather
{
public:
    Weather() = default;
    explicit Weather(const QJsonValue& value)
    {
        weather_text = value.toObject().value(QLatin1String("weather_text")).toVariant().toString();
    }
    // The stored copy: public fields under their names.
    QJsonObject toStored() const { return {{QStringLiteral("weather_text"), weather_text}}; }

    QString weather_text;
};

using WeatherPtr = std::shared_ptr<Weather>;
