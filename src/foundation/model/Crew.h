#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// One member of a crew.
class Crew
{
public:
    Crew() = default;
    explicit Crew(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Crew(const Crew& other) : Crew(QJsonValue(other.toStored())) {}
    Crew& operator=(const Crew&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> crew_id;
    QProperty<Text> crew_name;
};

using CrewPtr = std::shared_ptr<Crew>;
