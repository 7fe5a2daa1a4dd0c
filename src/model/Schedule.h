#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>

// (Foundation form; the record issue completes it.)
class Schedule
{
public:
    Schedule() = default;
    explicit Schedule(const QJsonValue& value)
    {
        schedule_id = value.toObject().value(QLatin1String("schedule_id")).toVariant().toString();
    }
    // The stored copy: public fields under their names.
    QJsonObject toStored() const { return {{QStringLiteral("schedule_id"), schedule_id}}; }

    QString schedule_id;
};

using SchedulePtr = std::shared_ptr<Schedule>;
