#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// The trailer of a playable item.
class Trailer
{
public:
    Trailer() = default;
    explicit Trailer(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Trailer(const Trailer& other) : Trailer(QJsonValue(other.toStored())) {}
    Trailer& operator=(const Trailer&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> content_id;
    QProperty<Text> title;
    QProperty<int> video_duration{};
    QProperty<Text> thumbnail;
    QProperty<Text> description;
    QProperty<Text> prod_year;
};

using TrailerPtr = std::shared_ptr<Trailer>;
