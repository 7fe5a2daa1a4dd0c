#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Schedule.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>

// One catch-up day with its entries.
// A plain record: changing a field notifies nobody.
class TVod
{
public:
    TVod() = default;
    explicit TVod(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit TVod(const TVod& other) : TVod(QJsonValue(other.toStored())) {}
    TVod& operator=(const TVod&) = delete;

    QJsonObject toStored() const;

    Text tvod_date;
    RecordList<Schedule> scheduleList;
};

using TVodPtr = std::shared_ptr<TVod>;
