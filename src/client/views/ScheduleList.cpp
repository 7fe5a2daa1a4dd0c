/*
 * Hides the panel at construction and, if the shared apps record exists by then, replaces its
 * schedule type list with three fixed tabs. Without that record the list is left alone, so the
 * panel must be created after it.
 */
#include "client/views/ScheduleList.h"

#include "foundation/model/ScheduleType.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"

#include <QJsonObject>

ScheduleList::ScheduleList(QWidget* parent) : PanelFrame(parent)
{
    hide();
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (!apps)
        return;
    // ScheduleType reads its fields from JSON, so each tab is built as such an object; id 1 gets a
    // thumbnail ending in thumbnail?id=ic-reg.png&w=85.
    const auto tab = [](int id, const char* name, const char* icon) {
        QJsonObject o;
        o.insert(QStringLiteral("schedule_type_id"), id);
        o.insert(QStringLiteral("schedule_type_name"), QString::fromLatin1(name));
        o.insert(QStringLiteral("thumbnail"),
                 QString(Config::MEDIA_PATH + QStringLiteral("thumbnail?id=") +
                         QString::fromLatin1(icon) + QStringLiteral("&w=85")));
        return std::make_shared<ScheduleType>(QJsonValue(o));
    };
    RecordList<ScheduleType> tabs;
    tabs << tab(1, "Regular", "ic-reg.png") << tab(2, "TVod", "ic-tvod.png")
         << tab(3, "My Record", "ic-myschedule.png");
    apps->scheduleTypeList = OptionalList<ScheduleType>(tabs);
}

void ScheduleList::getScheduleList(ChannelPtr, int) {}
