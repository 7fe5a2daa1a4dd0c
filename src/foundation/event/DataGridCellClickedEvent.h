#pragma once

#include "foundation/event/Event.h"
#include "foundation/model/Text.h"

#include <QJsonValue>

// Sent on a server-described table when one of its cells is clicked.
class DataGridCellClickedEvent : public Event
{
public:
    static inline const QString onCellClicked = QStringLiteral("onDataGridCellClicked");

    explicit DataGridCellClickedEvent(const QString& type,
                                      QJsonValue dataRow = QJsonValue(QJsonValue::Undefined),
                                      QJsonValue cellValue = QJsonValue(QJsonValue::Undefined),
                                      Text cellField = Text())
        : Event(type), dataRow(std::move(dataRow)), cellValue(std::move(cellValue)),
          cellField(std::move(cellField))
    {
    }

    QJsonValue dataRow;   // the clicked row's object
    QJsonValue cellValue; // the row's member under the clicked column's field
    Text cellField;       // the name of that field
};
