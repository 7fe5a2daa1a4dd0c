#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// A genre of an item.
class Genre
{
public:
    Genre() = default;
    explicit Genre(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Genre(const Genre& other) : Genre(QJsonValue(other.toStored())) {}
    Genre& operator=(const Genre&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> genre_id;
    QProperty<Text> genre_name;
};

using GenrePtr = std::shared_ptr<Genre>;
