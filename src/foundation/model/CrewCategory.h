#pragma once

#include "foundation/model/Crew.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// The crew of an item in one category.
class CrewCategory
{
public:
    CrewCategory() = default;
    explicit CrewCategory(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit CrewCategory(const CrewCategory& other) : CrewCategory(QJsonValue(other.toStored())) {}
    CrewCategory& operator=(const CrewCategory&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> crew_category_id;
    QProperty<Text> category_name;
    QProperty<OptionalList<Crew>> crewList;
};

using CrewCategoryPtr = std::shared_ptr<CrewCategory>;
