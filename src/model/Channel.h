#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>

// (Foundation form; the record issue completes it.)
class Channel
{
public:
    Channel() = default;
    explicit Channel(const QJsonValue& value)
    {
        channel_id = value.toObject().value(QLatin1String("channel_id")).toVariant().toString();
    }
    // The stored copy: public fields under their names.
    QJsonObject toStored() const { return {{QStringLiteral("channel_id"), channel_id}}; }

    QString channel_id;
};

using ChannelPtr = std::shared_ptr<Channel>;
