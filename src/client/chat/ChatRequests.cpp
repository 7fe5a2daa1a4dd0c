/*
 * Reads and sends public chat lines over HTTP. A read starts in fetch(): without a last_chat_date
 * it gets a starting date in serverTimeStep() and loads history through historyStep(), otherwise
 * it asks for the lines after what it has. The timer stops when a read starts, and onLines() or
 * onReadFailed() starts it again. Each reply is matched against m_readSeq and m_generation, so one
 * overtaken by a newer read or a new generation is dropped.
 */
#include "client/chat/Chat.h"

#include "client/chat/ChatPublicListModel.h"
#include "client/components/TextBox.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Chat.h"
#include "foundation/services/Config.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace chat {

namespace {
// Takes a JSON string or number alike; other types give an empty string, which callers treat as no
// value. With 17 digits a large number such as 1700000000000 keeps its digits instead of turning
// into exponent form.
QString answerText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    return {};
}
} // namespace

QUrl Chat::address(const QString& path) const
{
    return QUrl(Config::CHAT_PATH + path);
}

// The date of the last line received goes out with each read and marks where the server is to
// continue. Without a channel the session_id is empty.
FieldMap Chat::readFields() const
{
    const ChannelPtr channel = UserActivity::getInstance()->getLastViewed();
    return {{QStringLiteral("session_id"), channel ? channel->channel_id.value().toString() : QString()},
            {QStringLiteral("chat_date"), last_chat_date}};
}

void Chat::startIfStopped()
{
    // Starting a running QTimer restarts its interval, so without this check each call would push
    // the next tick further away.
    if (!minuteTimer.isActive())
        minuteTimer.start();
}

void Chat::fetch()
{
    // Returning before the stop leaves the timer as it was.
    if (!UserActivity::getInstance()->getLastViewed())
        return;
    minuteTimer.stop();
    // An unset m_onScreen counts as off screen. The timer starts again without a request, so ticks
    // go on while the chat is hidden.
    if (!m_onScreen || !m_onScreen()) {
        minuteTimer.start();
        return;
    }
    if (last_chat_date.isEmpty())
        serverTimeStep();
    else
        readLines(QStringLiteral("/api/chat/listChat"));
}

void Chat::serverTimeStep()
{
    setWarningMessage(LanguageManager::instance().getTranslation(QStringLiteral("loadinghistory")));
    // A date already cached for this channel saves the time request. Times are cached below only
    // when not empty, so historyStep() then goes on to the history and does not come back here.
    for (const auto& [channel, date] : chatChache) {
        if (channel == channel_id) {
            last_chat_date = date;
            historyStep();
            return;
        }
    }
    // Taking a new number outdates any read still in flight: if read 4 is waiting and this one
    // becomes 5, the reply to 4 finds 4 != 5 and does nothing.
    const quint64 seq = ++m_readSeq;
    const quint64 gen = m_generation;
    HttpUtil::getInstance()->sendHttpRequest(
        address(QStringLiteral("/api/chat/getTime")), {}, this,
        [this, seq, gen](const QByteArray& body) {
            if (seq != m_readSeq || gen != m_generation)
                return;
            const QString time =
                answerText(HttpUtil::responseJSON(body).toObject().value(QStringLiteral("serverTime")));
            // Without a server time there is nothing to ask the history from.
            if (time.isEmpty()) {
                qCWarning(lcTrace) << "Public chat: the server time answer has no serverTime";
                onReadFailed();
                return;
            }
            last_chat_date = time;
            chatChache.append({channel_id, time});
            historyStep();
        },
        [this, seq, gen](const HttpFailure&) {
            // Failures are matched too, so an outdated one neither raises an error nor clears the
            // newer read's loading message.
            if (seq == m_readSeq && gen == m_generation)
                onReadFailed();
        });
}

void Chat::historyStep()
{
    if (!UserActivity::getInstance()->getLastViewed())
        return;
    setWarningMessage(LanguageManager::instance().getTranslation(QStringLiteral("loadinghistory")));
    minuteTimer.stop();
    if (last_chat_date.isEmpty())
        serverTimeStep();
    else
        readLines(QStringLiteral("/api/chat/lastChat"));
}

void Chat::readLines(const QString& path)
{
    // The counter is shared with serverTimeStep(), so a line read and a time request outdate each
    // other as well.
    const quint64 seq = ++m_readSeq;
    const quint64 gen = m_generation;
    HttpUtil::getInstance()->sendHttpRequest(
        address(path), readFields(), this,
        [this, seq, gen](const QByteArray& body) {
            if (seq == m_readSeq && gen == m_generation)
                onLines(body);
        },
        [this, seq, gen](const HttpFailure&) {
            if (seq == m_readSeq && gen == m_generation)
                onReadFailed();
        });
}

void Chat::onLines(const QByteArray& body)
{
    setWarningMessage(QString());
    const QJsonObject answer = HttpUtil::responseJSON(body).toObject();
    const QJsonArray list = answer.value(QStringLiteral("list")).toArray();
    // An empty list or a FAILED code adds no lines and raises no error; the timer still starts
    // below, so reading goes on.
    if (answerText(answer.value(QStringLiteral("rcode"))) != QLatin1String("FAILED") &&
        !list.isEmpty()) {
        for (const QJsonValue& item : list) {
            if (!item.isObject())
                continue;
            auto line = std::make_shared<::Chat>(item);
            m_model->addLine(line);
            // A line without a date keeps the last one: asking from nothing would refetch all.
            if (!line->chat_date.value().isEmpty())
                last_chat_date = line->chat_date.value();
        }
        // The zero timer runs once control is back in the event loop, after the model's signals
        // for these lines have gone out.
        QTimer::singleShot(0, this, &Chat::scrollToEndLine);
    }
    startIfStopped();
}

void Chat::onReadFailed()
{
    setWarningMessage(QString());
    dispatchEvent(Event(HTTP_ERROR));
    startIfStopped();
}

void Chat::sendMsg()
{
    const QString text = textInput_txt->text();
    if (text.isEmpty())
        return;
    if (!runChecks())
        return;
    UserActivity* ua = UserActivity::getInstance();
    const ChannelPtr channel = ua->getLastViewed();
    const QString customerId = ua->getCustomer()->customer_id.value();
    // The field is emptied before the answer comes, so the user can go on typing; the lambda below
    // holds the only copy of the text for a failure.
    textInput_txt->setText(QString());
    const quint64 gen = m_generation;
    // A failed send gives the text back to the field, ahead of anything typed since.
    auto giveBack = [this, text, gen] {
        // After a change of generation the text is dropped rather than put into a field that now
        // serves something else.
        if (gen != m_generation)
            return;
        const QString now = textInput_txt->text();
        // If "hello" fails after "you" was typed, the field becomes "hello you".
        textInput_txt->setText(now.isEmpty() ? text : text + QLatin1Char(' ') + now);
        onReadFailed();
    };
    HttpUtil::getInstance()->sendHttpRequest(
        address(QStringLiteral("/api/chat/addChat")),
        {{QStringLiteral("session_id"), channel->channel_id.value().toString()},
         {QStringLiteral("account_id"), customerId},
         {QStringLiteral("customer_id"), customerId},
         {QStringLiteral("message"), text}},
        this,
        [giveBack](const QByteArray& body) {
            const QJsonValue rcode = HttpUtil::responseJSON(body).toObject().value(QStringLiteral("rcode"));
            // A request can succeed over HTTP and still be refused in its body, so both cases give
            // the text back. A successful send adds nothing to the model here.
            if (answerText(rcode) == QLatin1String("FAILED"))
                giveBack();
        },
        [giveBack](const HttpFailure&) { giveBack(); });
}

} // namespace chat
