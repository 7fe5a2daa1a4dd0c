// The audience poll and the channel ticker, both following the last viewed channel.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/RunningText.h"
#include "client/media/RunningText2.h"
#include "client/info/SurveyView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/model/Survey.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/SurveyServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/util/Trace.h"

#include <QJsonObject>

namespace {
// Shows a poll and a running text for the channel last viewed, leaving out the program and
// on-demand types. startTimerSurvey waits 20 seconds before showSurvey asks the server, and
// stopTimerSurvery cancels that wait. m_surveyTimer is non-null only while a wait is pending, and
// m_surveyRequest numbers the requests so that only the newest answer can open the poll screen.
constexpr int SURVEY_DELAY_MS = 20 * 1000;

// The last viewed channel when it is one that has a poll and a ticker (not on-demand).
ChannelPtr followedChannel()
{
    ChannelPtr channel = UserActivity::getInstance()->getLastViewed();
    if (!channel)
        return nullptr;
    switch (channel->channel_type_id.value()) {
    case ChannelServices::CHANNEL_PROGRAM_TYPE_ID:
    case ChannelServices::CHANNEL_VOD_TYPE_ID:
    case ChannelServices::CHANNEL_TVOD_TYPE_ID:
        return nullptr;
    default:
        return channel;
    }
}
} // namespace

void MainController::startTimerSurvey()
{
    // A second start while one is pending is ignored and does not extend the wait.
    if (m_surveyTimer)
        return;
    m_surveyTimer = new RepeatTimer(this);
    connect(m_surveyTimer, &RepeatTimer::tick, this, [this] {
        m_surveyTimer->deleteLater();
        // Cleared before showSurvey, so a new wait can be started from then on.
        m_surveyTimer = nullptr;
        showSurvey();
    });
    m_surveyTimer->start(SURVEY_DELAY_MS, 1);
}

void MainController::stopTimerSurvery()
{
    if (!m_surveyTimer)
        return;
    m_surveyTimer->stop();
    m_surveyTimer->deleteLater();
    m_surveyTimer = nullptr;
}

void MainController::showSurvey()
{
    const ChannelPtr channel = followedChannel();
    if (!channel)
        return;
    SurveyServices* service = SurveyServices::getInstance();
    // The answer handler keeps its own number. If request 4 is followed by request 5 before 4 is
    // answered, the answer to 4 finds 5 in m_surveyRequest and is dropped.
    const quint64 request = ++m_surveyRequest;
    awaitAnswer(
        service, SurveyServices::SURVEY_LIST_COMPLETED, SurveyServices::HTTP_ERROR,
        [this, request](const Event& e) {
            if (request != m_surveyRequest)
                return; // a later poll request is under way
            const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
            if (!answer || !answer->response.isObject()) {
                qCInfo(lcTrace) << "poll answer is not an object: ignored";
                return;
            }
            const QJsonValue list = answer->response.toObject().value(QStringLiteral("survey_list"));
            // A missing survey_list gives an undefined value, which also ends here.
            if (!list.isObject())
                return;
            auto survey = std::make_shared<Survey>(list);
            // A poll without questions never replaces the current screen.
            if (survey->questList.value().isEmpty())
                return;
            instance->setCurrentState(MainView::surveyState);
            instance->surveyView->setSurvey(survey);
        });
    // Sent after the handler is registered, so the answer can't arrive unheard.
    service->getSurveyList({{QStringLiteral("channel_id"), channel->channel_id.value()}});
}

void MainController::showRunningText()
{
    // Both texts stop before the channel is checked, so moving to a channel without a ticker
    // clears the old one.
    instance->runningText2->stopRunningText();
    instance->runningText->stopRunningText();
    if (const ChannelPtr channel = followedChannel())
        instance->runningText->getAdsList(
            {{QStringLiteral("channel_id"), channel->channel_id.value().toString()}});
}
