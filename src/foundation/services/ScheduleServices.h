#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Schedule.h"
#include "foundation/services/RequestingService.h"

#include <QProperty>

// The programme guide's requests. Dispatches no processing events; a failure's trace line
// carries the failure's description.
class ScheduleServices : public RequestingService
{
    Q_OBJECT
public:
    static inline const QString SCHEDULE_LIST_COMPLETED =
        QStringLiteral("HTTPScheduleListCompleted");
    static inline const QString TVOD_LIST_COMPLETED = QStringLiteral("HTTPTVodListCompleted");
    static inline const QString MY_SCHEDULE_LIST_COMPLETED =
        QStringLiteral("HTTPMyScheduleListCompleted");
    static inline const QString SCHEDULE_RECORD_COMPLETED =
        QStringLiteral("HTTPScheduleRecordCompleted");
    static inline const QString SCHEDULE_DETAIL_COMPLETED =
        QStringLiteral("HTTPScheduleDetailCompleted");

    static ScheduleServices* getInstance();
    explicit ScheduleServices(QObject* parent = nullptr) : RequestingService(parent) {}

    // The entries of the catch-up day that the guide shows; the guide screen sets it.
    QProperty<RecordList<Schedule>> scheduleList;

    void getScheduleList(const FieldMap& params);
    void getTVodList(const FieldMap& params);
    void getMyScheduleList(const FieldMap& params);
    // Completes with the decoded answer, so that a refused recording can be told.
    void record(const Schedule& entry, const QString& customerId);
    void getScheduleDetail(const FieldMap& params);

private:
    void request(const QString& path, const FieldMap& fields, const QString& completion);
};
