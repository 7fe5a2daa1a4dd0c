// The record action of a guide row: one request per entry on a service instance of its own,
// so the row hears only the answer to its own request.
#include "client/guide/ItemScheduleRenderer.h"

#include "client/views/ReminderView.h"
#include "client/guide/ScheduleList.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/RecordReader.h"
#include "foundation/services/ScheduleServices.h"
#include "foundation/user/UserActivity.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

// The lookup gives null for an unknown key and also for a service that has been destroyed, so
// neither counts as waiting.
bool ItemScheduleRenderer::isWaiting(const Schedule& entry) const
{
    return !m_waiting.value(ScheduleList::recordKey(entry)).isNull();
}

void ItemScheduleRenderer::record(const SchedulePtr& entry)
{
    if (!entry || !m_guide)
        return;
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    if (!customer || customer->customer_id.value().isAbsent()) {
        // The notice keeps its time-out.
        m_guide->reminder->setText(LanguageManager::instance().getTranslation(u"pleaselogin"_s));
        return;
    }
    const QString key = ScheduleList::recordKey(*entry);
    // Further taps are ignored while a request is pending and after it succeeded, so an entry has
    // one request at a time.
    if (m_guide->isRecorded(*entry) || isWaiting(*entry))
        return;
    // Owned by the renderer, so a service still waiting is destroyed with it.
    auto* service = new ScheduleServices(this);
    // Entered before the request is sent, so that an answer given during the call would already
    // find it.
    m_waiting.insert(key, service);
    service->addEventListener(
        ScheduleServices::SCHEDULE_RECORD_COMPLETED,
        [this, key, entry](const Event& e) {
            const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
            finishRecord(key);
            // An event of another type passes on a null value, which ends as a refusal.
            onRecordFinished(entry, answer ? answer->response : QJsonValue());
        },
        this);
    service->addEventListener(
        ScheduleServices::HTTP_ERROR,
        [this, key](const Event&) {
            // Ends the waiting state on a failed request too; otherwise isWaiting would block
            // every new try.
            finishRecord(key);
            if (m_guide)
                m_guide->onHttpError();
        },
        this);
    service->record(*entry, customer->customer_id.value().toString());
}

void ItemScheduleRenderer::finishRecord(const QString& key)
{
    // take also removes the key, so a second call for it finds null and does nothing.
    if (ScheduleServices* service = m_waiting.take(key)) {
        service->removeAllListenersOf(this);
        // This runs inside the service's own event call, so deleting it at once would destroy an
        // object still in use.
        service->deleteLater();
    }
}

void ItemScheduleRenderer::onRecordFinished(const SchedulePtr& entry, const QJsonValue& answer)
{
    if (!entry || !m_guide)
        return;
    // A value that is not an object becomes an empty one: rcode and message are then missing, and
    // the guide shows the "recordrefused" text.
    const QJsonObject o = answer.toObject();
    if (RecordReader::toInt(o.value("rcode"_L1)) == 1) {
        m_guide->markRecorded(*entry);
        Q_EMIT rowsChanged();
        return;
    }
    // Refused (or unreadable): the box stays enabled for another try.
    const QString message = o.value("message"_L1).toString().trimmed();
    m_guide->notice(message.isEmpty()
                        ? LanguageManager::instance().getTranslation(u"recordrefused"_s)
                        : message,
                    ReminderView::TIMEOUT_DEFAULT);
}
