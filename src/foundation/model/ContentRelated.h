#pragma once

#include "foundation/model/CrewCategory.h"
#include "foundation/model/Genre.h"
#include "foundation/model/Photo.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Res.h"
#include "foundation/model/Text.h"
#include "foundation/model/Trailer.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <QtNumeric>
#include <memory>

// An item related to a playable item; it has no related list of its own.
class ContentRelated
{
public:
    ContentRelated() = default;
    explicit ContentRelated(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit ContentRelated(const ContentRelated& other)
        : ContentRelated(QJsonValue(other.toStored()))
    {
    }
    ContentRelated& operator=(const ContentRelated&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> content_id;
    QProperty<Text> content_related_id;
    QProperty<Text> title;
    QProperty<int> video_duration{};
    QProperty<OptionalList<Res>> resList;
    QProperty<OptionalList<Res>> resListTemp;
    QProperty<Text> thumbnail;
    QProperty<Text> description;
    QProperty<Text> prod_year;
    QProperty<int> like{};
    QProperty<int> unlike{};
    QProperty<int> comment{};
    QProperty<double> price{qQNaN()};
    QProperty<OptionalList<CrewCategory>> crewCategoryList;
    QProperty<OptionalList<Genre>> genreList;
    QProperty<OptionalList<Photo>> photoList;
    QProperty<std::shared_ptr<Trailer>> trailer;
};

using ContentRelatedPtr = std::shared_ptr<ContentRelated>;
