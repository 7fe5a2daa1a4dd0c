#pragma once

#include "foundation/model/Program.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// A category of programmes with its programmes.
class ProgramCategory
{
public:
    ProgramCategory() = default;
    explicit ProgramCategory(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit ProgramCategory(const ProgramCategory& other)
        : ProgramCategory(QJsonValue(other.toStored()))
    {
    }
    ProgramCategory& operator=(const ProgramCategory&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> program_category_id;
    QProperty<Text> category_name;
    QProperty<RecordList<Program>> vodList;
};

using ProgramCategoryPtr = std::shared_ptr<ProgramCategory>;
