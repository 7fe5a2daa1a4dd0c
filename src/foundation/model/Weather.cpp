#include "foundation/model/Weather.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Weather::Weather(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(latitude, "latitude"_L1);
    r.text(longitude, "longitude"_L1);
    r.text(weather_text, "weather_text"_L1);
}

QJsonObject Weather::toStored() const
{
    return RecordWriter()
        .put("latitude"_L1, latitude)
        .put("longitude"_L1, longitude)
        .put("weather_text"_L1, weather_text)
        .object();
}
