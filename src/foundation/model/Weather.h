#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// The weather line: the place of the channel and the text shown.
class Weather
{
public:
    Weather() = default;
    explicit Weather(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Weather(const Weather& other) : Weather(QJsonValue(other.toStored())) {}
    Weather& operator=(const Weather&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> latitude;
    QProperty<Text> longitude;
    QProperty<Text> weather_text;
};

using WeatherPtr = std::shared_ptr<Weather>;
