#pragma once

#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QStringView>

// Base of records that fill themselves by key from an object.
class AbstractModel
{
public:
    virtual ~AbstractModel() = default;

    // For each key of the source in order: traces it, and when the record has a field of
    // that name sets it from the value as text (a number as its decimal text, null as
    // absent). Other keys are ignored; fields the source does not name keep their values.
    void autoFillValuesByObject(const QJsonObject& source);

protected:
    // The record's text field of that name, or none.
    virtual Text* field(QStringView name) = 0;
};
