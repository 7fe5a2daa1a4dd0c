/*
 * Turns each guide operation into a path and a completion type and passes them to request, which
 * posts the fields and has the decoded answer dispatched under that type. No answer is stored
 * here, so scheduleList stays untouched.
 */
#include "foundation/services/ScheduleServices.h"

#include "foundation/services/Config.h"

ScheduleServices* ScheduleServices::getInstance()
{
    // Made on the first call and without a parent; nothing here deletes it, so it lasts as long as
    // the process.
    static ScheduleServices* instance = new ScheduleServices;
    return instance;
}

void ScheduleServices::request(const QString& path, const FieldMap& fields,
                               const QString& completion)
{
    // The path is appended as it stands, so BASE_PATH has to bring the separating slash.
    post(QUrl(Config::BASE_PATH + path), fields, carrying(completion), true);
}

void ScheduleServices::getScheduleList(const FieldMap& params)
{
    request(QStringLiteral("schedule/today"), params, SCHEDULE_LIST_COMPLETED);
}

void ScheduleServices::getTVodList(const FieldMap& params)
{
    request(QStringLiteral("schedule/tvod_list"), params, TVOD_LIST_COMPLETED);
}

void ScheduleServices::getMyScheduleList(const FieldMap& params)
{
    request(QStringLiteral("schedule/myschedule_list"), params, MY_SCHEDULE_LIST_COMPLETED);
}

void ScheduleServices::record(const Schedule& entry, const QString& customerId)
{
    // Both ids are read from the entry at the time of the call, so later changes to it do not
    // affect the request.
    request(QStringLiteral("schedule/record"),
            {{QStringLiteral("schedule_id"), entry.schedule_id.value().toString()},
             {QStringLiteral("channel_id"), entry.channel_id.value().toString()},
             {QStringLiteral("customer_id"), customerId}},
            SCHEDULE_RECORD_COMPLETED);
}

void ScheduleServices::getScheduleDetail(const FieldMap& params)
{
    request(QStringLiteral("schedule/schedule_detail"), params, SCHEDULE_DETAIL_COMPLETED);
}
