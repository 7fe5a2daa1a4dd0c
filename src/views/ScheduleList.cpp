/*
 * Hides itself on construction and puts three fixed schedule tabs into the shared edition record,
 * so creating the widget changes state outside it.
 */
#include "views/ScheduleList.h"

#include "model/ScheduleType.h"
#include "services/AppsServices.h"
#include "services/Config.h"

#include <QJsonObject>

ScheduleList::ScheduleList(QWidget* parent) : PanelFrame(parent)
{
    hide();
    // The record must be set before this widget is built, or no tabs are stored.
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (!apps)
        return;
    // tab(2, "TVod", "ic-tvod.png") gets the thumbnail MEDIA_PATH +
    // "thumbnail?id=ic-tvod.png&w=85".
    const auto tab = [](int id, const char* name, const char* icon) {
        return std::make_shared<ScheduleType>(QJsonObject{
            {QStringLiteral("schedule_type_id"), id},
            {QStringLiteral("schedule_type_name"), QString::fromLatin1(name)},
            {QStringLiteral("thumbnail"), Config::MEDIA_PATH + QStringLiteral("thumbnail?id=") +
                                              QString::fromLatin1(icon) + QStringLiteral("&w=85")}});
    };
    apps->scheduleTypeList = RecordList<ScheduleType>{tab(1, "Regular", "ic-reg.png"),
                                                      tab(2, "TVod", "ic-tvod.png"),
                                                      tab(3, "My Record", "ic-myschedule.png")};
}

void ScheduleList::getScheduleList(ChannelPtr, int) {}
