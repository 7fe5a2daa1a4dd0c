// Launch arguments that ask for a product: parsed, then played once the edition is ready.
#include "client/core/MainController.h"
#include "foundation/services/AppsServices.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/timing/TimerClock.h"
#include "foundation/util/Trace.h"

namespace {
constexpr int LAUNCH_POLL_MS = 1000;
constexpr int LAUNCH_POLL_TICKS = 1000;

bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}
} // namespace

std::optional<QStringList> MainController::parseLaunchArguments(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    QString text = arguments.join(QLatin1Char(','));
    const qsizetype q = text.indexOf(QLatin1Char('?'));
    if (q >= 0)
        text = text.mid(q + 1);
    text.remove(QLatin1Char(','));
    QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() < 3) {
        qCInfo(lcTrace) << "launch arguments ignored: fewer than three parts";
        return std::nullopt;
    }
    parts = parts.mid(0, 3);
    for (QString& p : parts)
        p = p.trimmed();
    if (!isWholeNumber(parts.at(0)) || !isWholeNumber(parts.at(1))) {
        qCInfo(lcTrace) << "launch arguments ignored: the product and type ids must be numbers";
        return std::nullopt;
    }
    return parts;
}

void MainController::onInvoke(const QStringList& arguments)
{
    const std::optional<QStringList> parts = parseLaunchArguments(arguments);
    if (!parts)
        return;
    // A client that is ready plays at once (in the next turn of the loop, so a launch
    // delivered while the controller is being made finds it whole); otherwise each
    // invocation polls on its own until the edition is ready.
    if (const Apps* apps = AppsServices::getInstance()->apps.get();
        apps && apps->status == Apps::STATUS_READY) {
        QMetaObject::invokeMethod(
            this, [this, parts = *parts] { playAutomatic(parts); }, Qt::QueuedConnection);
        return;
    }
    RepeatTimer* poll = new RepeatTimer(this);
    m_launchPolls.append(poll);
    connect(poll, &RepeatTimer::tick, this, [this, poll, parts = *parts] {
        Apps* apps = AppsServices::getInstance()->apps.get();
        if (!apps || apps->status != Apps::STATUS_READY)
            return;
        poll->stop();
        m_launchPolls.removeAll(poll);
        poll->deleteLater();
        playAutomatic(parts);
    });
    connect(poll, &RepeatTimer::complete, this, [this, poll] {
        if (!m_launchPolls.contains(poll))
            return; // played on its last tick
        qCInfo(lcTrace) << "launch arguments lapsed: the edition never became ready";
        m_launchPolls.removeAll(poll);
        poll->deleteLater();
    });
    poll->start(LAUNCH_POLL_MS, LAUNCH_POLL_TICKS);
}

int MainController::pendingLaunchPolls() const
{
    int n = 0;
    for (const QPointer<RepeatTimer>& p : m_launchPolls)
        if (p && p->isActive())
            ++n;
    return n;
}

void MainController::playAutomatic(const QStringList& parts)
{
    if (parts.size() < 3)
        return;
    auto product = std::make_shared<Product>();
    product->product_id = Text(parts.at(0));
    product->channel_type_id = parts.at(1).toInt();
    product->title = Text(parts.at(2));
    playProduct(product);
}
