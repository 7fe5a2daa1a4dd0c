// Loading the guide's tabs. Each list has a request of its own, on a service instance of its
// own: a newer request of the same list drops the older one, so a late answer never replaces
// the list shown, and a failure is told apart from the other lists' answers.
#include "client/guide/ScheduleList.h"

#include "client/guide/CatchUpCache.h"
#include "client/guide/ScheduleEntryModel.h"
#include "client/guide/TVodDateModel.h"
#include "client/views/ReminderView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/ScheduleServices.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QString tr_(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

// Any other kind of event gives a null value, which reads as an object without lists: the caller
// then sees an empty answer, not a failure.
QJsonValue responseOf(const Event& e)
{
    const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
    return answer ? answer->response : QJsonValue();
}

QString idOf(const ChannelPtr& channel)
{
    return channel ? channel->channel_id.value().toString() : QString();
}

} // namespace

// Reads through channel without a check, so callers must have ruled out null.
FieldMap ScheduleList::fieldsFor(const ChannelPtr& channel, int scheduleTypeId)
{
    return {{u"channel_id"_s, channel->channel_id.value().toString()},
            {u"channel_type_id"_s, channel->channel_type_id.value()},
            {u"schedule_type_id"_s, scheduleTypeId}};
}

// Array items that are not objects are skipped, and a missing list gives an empty result, because
// toObject and toArray return empty values instead of failing.
RecordList<Schedule> ScheduleList::entriesOf(const QJsonValue& answer)
{
    RecordList<Schedule> out;
    for (const QJsonValue& v : answer.toObject().value("schedule_list"_L1).toArray())
        if (v.isObject())
            out.append(std::make_shared<Schedule>(v));
    return out;
}

// An index outside the tabs is turned away before the selection changes. The switch goes by the
// tab's type id, not by its position. followTab runs at the end also when the channel was null, so
// the tab still changes.
void ScheduleList::getScheduleList(ChannelPtr channel, int tabIndex)
{
    if (scheduleTypes.isEmpty())
        buildTypes();
    else
        storeTypes();
    if (tabIndex < 0 || tabIndex >= scheduleTypes.size())
        return;
    selectedScheduleTypeIdx = tabIndex;
    scheduleType = scheduleTypes.at(tabIndex);
    switch (scheduleType->schedule_type_id.value()) {
    case Schedule::TYPE_REGULAR: {
        currentChannel = channel;
        // Emptied before the request goes out, so the former channel's programmes do not stand
        // under the new title while it runs.
        scheduleList.clear();
        m_regularModel->setEntries(scheduleList);
        if (!channel) {
            // A request still under way for the former channel would otherwise fill the list just
            // emptied.
            m_regularRequest.drop();
            notice(tr_("schedulenotavailable"), ReminderView::TIMEOUT_DEFAULT);
            break;
        }
        auto* service = m_regularRequest.start<ScheduleServices>(
            ScheduleServices::SCHEDULE_LIST_COMPLETED,
            [this](ScheduleServices&, const Event& e) { onScheduleList(responseOf(e)); },
            [this] { onHttpError(); });
        service->getScheduleList(fieldsFor(channel, Schedule::TYPE_REGULAR));
        notice(tr_("pleasewait"), ReminderView::INDETERMINATE);
        break;
    }
    case Schedule::TYPE_TVOD:
        requestTVod(channel);
        break;
    case Schedule::TYPE_RECORD: {
        if (!channel) {
            notice(tr_("recordnotfound"), ReminderView::TIMEOUT_DEFAULT);
            break;
        }
        auto* service = m_myScheduleRequest.start<ScheduleServices>(
            ScheduleServices::MY_SCHEDULE_LIST_COMPLETED,
            [this](ScheduleServices&, const Event& e) { onMyScheduleList(responseOf(e)); },
            [this] { onHttpError(); });
        service->getMyScheduleList(fieldsFor(channel, Schedule::TYPE_RECORD));
        notice(tr_("pleasewait"), ReminderView::INDETERMINATE);
        break;
    }
    default: break;
    }
    followTab();
}

// Tries the cheapest source first: the days already shown, a request already running for this
// channel, the cache, and last the server. catchUpChannel is set before the request, as onTVodList
// compares the answer's channel with it.
void ScheduleList::requestTVod(const ChannelPtr& channel)
{
    if (!channel) {
        notice(tr_("tvodnotavailable"), ReminderView::TIMEOUT_DEFAULT);
        return;
    }
    const QString id = idOf(channel);
    // The days shown, or asked for, are this channel's and still current: nothing changes.
    if (catchUpChannel && idOf(catchUpChannel) == id && !tvodDates.isEmpty() &&
        m_catchUp->isCurrent(id))
        return;
    // While channel 7 is loading, tvodDates is empty and the test above fails; without this one a
    // second tap on the tab would send the request again.
    if (m_tvodRequest.pending() && m_tvodRequestChannel == id)
        return;
    if (std::optional<RecordList<TVod>> held = m_catchUp->find(id)) {
        if (m_tvodRequest.pending()) {
            m_tvodRequest.drop(); // another channel's days are no longer wanted
            // The dropped request no longer reports back, so its waiting notice is cleared here.
            notice(QString(), ReminderView::INDETERMINATE);
        }
        catchUpChannel = channel;
        tvodDates = *held;
        showTVodDays();
        return;
    }
    catchUpChannel = channel;
    tvodDates = RecordList<TVod>();
    showTVodDays();
    m_tvodRequestChannel = id;
    // The captured channel tells onTVodList whose days arrived, and keeps the channel object alive
    // until then.
    auto* service = m_tvodRequest.start<ScheduleServices>(
        ScheduleServices::TVOD_LIST_COMPLETED,
        [this, channel](ScheduleServices&, const Event& e) { onTVodList(responseOf(e), channel); },
        [this] { onHttpError(); });
    service->getTVodList(fieldsFor(channel, Schedule::TYPE_TVOD));
    notice(tr_("pleasewait"), ReminderView::INDETERMINATE);
}

// The last entry with isnow 1 becomes the current row, or row 0 if there is none: flags 0, 1, 0
// select row 1. The index is set after setEntries because it must refer to the new rows.
void ScheduleList::onScheduleList(const QJsonValue& answer)
{
    scheduleList = entriesOf(answer);
    int onAir = 0;
    for (int i = 0; i < scheduleList.size(); ++i)
        if (scheduleList.at(i)->isnow.value() == 1)
            onAir = i;
    m_regularModel->setEntries(scheduleList);
    if (scheduleList.isEmpty()) {
        notice(tr_("schedulenotavailable"), ReminderView::TIMEOUT_DEFAULT);
        return;
    }
    notice(QString(), ReminderView::INDETERMINATE);
    needScrolling = true;
    scheduleListEPG->setCurrentIndex(m_regularModel->index(onAir));
    // Once the list has laid out its new rows.
    QTimer::singleShot(0, this, &ScheduleList::scrollingScheduleView);
}

// The days are put into the cache even when the panel has turned to another channel, and so is an
// empty list. Only the display depends on whether the channel is still catchUpChannel.
void ScheduleList::onTVodList(const QJsonValue& answer, const ChannelPtr& channel)
{
    RecordList<TVod> days;
    for (const QJsonValue& v : answer.toObject().value("tvod_list"_L1).toArray())
        if (v.isObject())
            days.append(std::make_shared<TVod>(v));
    m_catchUp->put(idOf(channel), days);
    if (idOf(catchUpChannel) == idOf(channel)) {
        tvodDates = days;
        showTVodDays();
    }
    if (days.isEmpty())
        notice(tr_("tvodnotavailable"), ReminderView::TIMEOUT_DEFAULT);
    else
        notice(QString(), ReminderView::INDETERMINATE);
}

void ScheduleList::onMyScheduleList(const QJsonValue& answer)
{
    myScheduleList = entriesOf(answer);
    m_recordModel->setEntries(myScheduleList);
    if (myScheduleList.isEmpty())
        notice(tr_("recordnotfound"), ReminderView::TIMEOUT_DEFAULT);
    else
        notice(QString(), ReminderView::INDETERMINATE);
}

// Shared by all three requests. It touches no list and no cache entry, so recordings loaded
// earlier remain.
void ScheduleList::onHttpError()
{
    notice(tr_("httprequesterror"), ReminderView::TIMEOUT_DEFAULT);
}

// The arrows are checked twice: showing or hiding them changes the room left for the strip, and
// the widths settle only once the event loop runs.
void ScheduleList::showTVodDays()
{
    m_dayModel->setDays(tvodDates);
    showArrowDateList();
    QTimer::singleShot(0, this, &ScheduleList::showArrowDateList);
}
