// The in-app browser: a web page laid over the screen below the root container's header,
// and the addresses by which pages of the service steer the client.
#include "client/components/BusyIndicator.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/skins/Theme.h"
#include "client/web/WebPage.h"
#include "foundation/platform/Platform.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/services/RequestingService.h"
#include "foundation/util/ScreenUtil.h"
#include "foundation/util/Trace.h"

#include <QEvent>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QTimer>
#include <QUrlQuery>

namespace {
// Runs an action on a release of the mouse over the watched control.
class TapFilter : public QObject
{
public:
    // The parent is also the context of the deferred call, so an action still waiting when the
    // parent is destroyed does not run.
    TapFilter(std::function<void()> action, QObject* parent)
        : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        // The action may close the browser and with it this filter.
        QTimer::singleShot(0, parent(), m_action);
        // The release goes no further, while presses and moves still reach the watched control.
        return true;
    }

private:
    // The timer receives a copy, so the action still runs after closeWebView() has deleted the
    // filter.
    std::function<void()> m_action;
};

// The density class of the screen over the density the layouts are drawn for (160).
double uiScale()
{
    const double dpi = Platform::screenDpi();
    const double classes[] = {120, 160, 240, 320, 480, 640};
    // A density beyond the last bound keeps this highest class, which gives a scale of 4.
    double density = 640;
    for (double c : classes) {
        // Each class reaches 17 percent above its own value, and the ascending order makes the
        // first match the right one: 180 dpi is below 187.2 and counts as 160 (scale 1), while 200
        // dpi counts as 240 (scale 1.5).
        if (dpi < c * 1.17) {
            density = c;
            break;
        }
    }
    return density / 160.0;
}

// The decimal text of a coordinate.
QString coordinate(double value)
{
    return QString::number(value, 'g', 12);
}

// A query value that is a plain decimal number, else the empty text.
QString numericOrEmpty(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? text : QString();
}
} // namespace

int MainController::browserHeaderHeight()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    // Until an edition is loaded the font size counts as 15. At scale 1.5 that gives (15 * 2 + 5)
    // * 1.5 = 52.5, cut to 52.
    const int font = apps ? apps->font_size.value() : 15;
    double height = font * 2 + 5;
    const double scale = uiScale();
    if (scale > 0)
        height *= scale;
    return int(height);
}

// May be called while a page is already open: the same page object loads the new address, and
// onClose joins the callbacks that are already waiting.
void MainController::openWebView(const QString& title, const QString& url,
                                 std::function<void()> onClose, bool showHeader)
{
    // A call turned away here or by the scheme check below never stores onClose, so the caller
    // must not count on it being run.
    if (url.isEmpty() || !instance)
        return;
    QUrl address(url);
    if (!WebPage::isWebAddress(address)) {
        qCWarning(lcTrace).noquote() << "Browser refused an address that is not http(s): scheme"
                                     << address.scheme().left(20);
        return;
    }
    stop(false);

    // Map pages of the service get the device position and the one they handed back.
    QUrlQuery query(address);
    const bool isMap = query.queryItemValue(QStringLiteral("ismap")) == QLatin1String("1");
    GeolocationServices* geo = GeolocationServices::getInstance();
    // An address that already names a longitude keeps its own position, and a page outside the
    // service is never told where the device is.
    if (isMap && !query.hasQueryItem(QStringLiteral("longitude")) &&
        RequestingService::isTrustedAddress(address)) {
        query.addQueryItem(QStringLiteral("longitude"), coordinate(geo->longitude));
        query.addQueryItem(QStringLiteral("latitude"), coordinate(geo->latitude));
        query.addQueryItem(QStringLiteral("last_longitude"), lastLongitude);
        query.addQueryItem(QStringLiteral("last_latitude"), lastLatitude);
        address.setQuery(query);
    }
    // Both coordinates at zero are read as no position yet. The address is complete by now, so a
    // position found from here on serves only later openings.
    if (geo->longitude == 0 && geo->latitude == 0 && ScreenUtil::isDevice())
        geo->startGeoTag();

    // A map never keeps the header, whatever the caller asked; the header still shows while the
    // page loads, so that loading can be cancelled.
    m_webShowHeader = showHeader && !isMap;
    if (onClose)
        m_webOnClose.append(std::move(onClose));
    instance->browserTitle->setText(title);
    instance->browserIndicator->show();
    instance->browserHeaderContainer->show();
    instance->browserHeaderContainer->raise();
    // One filter serves until closeWebView() removes it; a second one would run the close action
    // twice for one tap.
    if (!m_browserCloseTap) {
        m_browserCloseTap = new TapFilter([this] { webCloseAction(); }, this);
        instance->browserClose->installEventFilter(m_browserCloseTap);
    }

    // The signals are connected only together with a new page, so loading another address into an
    // open page does not double the handlers.
    if (!m_webPage) {
        m_webPage = WebPage::create(instance);
        webView = m_webPage->widget();
        connect(m_webPage, &WebPage::loadFinished, this, [this] {
            if (!instance)
                return;
            instance->browserIndicator->hide();
            if (!m_webShowHeader) {
                instance->browserHeaderContainer->hide();
                placeWebPage(false);
            }
        });
        connect(m_webPage, &WebPage::loadFailed, this, [this](const QString& text) {
            webCloseAction();
            showAlert(text);
        });
        connect(m_webPage, &WebPage::urlChanged, this, &MainController::onWebAddress);
    }
    // The header's space is reserved for loading in every case; loadFinished gives it to the page
    // when no header is wanted.
    placeWebPage(true);
    webView->show();
    webView->raise();
    // Raising the page has just put it above its siblings, so the header must be raised again
    // after it.
    instance->browserHeaderContainer->raise();
    m_webPage->load(address);
}

void MainController::placeWebPage(bool withHeader)
{
    if (!webView || !instance)
        return;
    // With a header of 52 in a root 1080 high, the page starts at 52 and is 1028 high; without one
    // it takes the full height.
    const int header = withHeader ? browserHeaderHeight() : 0;
    // The header's texts fit its height, which follows the edition's font size.
    for (QLayout* l : {instance->browserHeaderContainer->layout(), instance->browserHeader->layout()})
        if (l)
            l->setContentsMargins(l == instance->browserHeader->layout() ? 12 : 0, 0, 12, 0);
    const QString light = QStringLiteral("color: %1").arg(Theme::css(Theme::text()));
    instance->browserTitle->setStyleSheet(light);
    instance->browserClose->setStyleSheet(light);
    // Three fifths of the header height, at least 10: a height of 52 gives 31.
    const int textSize = qMax(10, browserHeaderHeight() * 3 / 5);
    instance->browserTitle->setFont(Theme::font(textSize, true));
    instance->browserClose->setFont(Theme::font(textSize));
    instance->browserHeaderContainer->setGeometry(0, 0, instance->width(), browserHeaderHeight());
    webView->setGeometry(0, header, instance->width(), instance->height() - header);
}

void MainController::onWebAddress(const QUrl& url)
{
    // Only the service's own pages steer the client.
    if (!RequestingService::isTrustedAddress(url))
        return;
    const QUrlQuery query(url);
    if (url.path().endsWith(QLatin1String("close.php"))) {
        webCloseAction();
    } else if (query.hasQueryItem(QStringLiteral("cctv"))) {
        const QString id = query.queryItemValue(QStringLiteral("cctv"), QUrl::FullyDecoded);
        // The id has been copied out already, and closing first lets the waiting callbacks run
        // before the channel is requested.
        webCloseAction();
        auto channel = std::make_shared<Channel>(QJsonObject{
            {QStringLiteral("channel_id"), id},
            {QStringLiteral("channel_type_id"), ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID}});
        play(channel, nullptr, 0, 0);
    }
    // Read after the branches because closing resets both values to "0"; in this order a position
    // in the closing address survives for the next map. An address without one leaves them empty.
    lastLongitude =
        numericOrEmpty(query.queryItemValue(QStringLiteral("last_longitude"), QUrl::FullyDecoded));
    lastLatitude =
        numericOrEmpty(query.queryItemValue(QStringLiteral("last_latitude"), QUrl::FullyDecoded));
}

void MainController::webCloseAction()
{
    // The callbacks are taken out first because closeWebView() clears the list. A callback that
    // opens the browser again then adds to a fresh list.
    const QList<std::function<void()>> actions = std::exchange(m_webOnClose, {});
    closeWebView();
    for (const auto& action : actions)
        if (action)
            action();
}

// Closes without running the waiting callbacks; webCloseAction() is the way to close and run them.
// The result is true even when nothing was open.
bool MainController::closeWebView()
{
    m_webOnClose.clear();
    if (instance) {
        instance->browserHeaderContainer->hide();
        if (m_browserCloseTap)
            instance->browserClose->removeEventFilter(m_browserCloseTap);
        delete std::exchange(m_browserCloseTap, nullptr);
    }
    if (m_webPage) {
        WebPage* page = std::exchange(m_webPage, nullptr);
        // Cut off before stop(), so that nothing the page signals while stopping comes back into
        // the handlers.
        disconnect(page, nullptr, this, nullptr);
        page->stop();
        if (QWidget* w = page->widget())
            w->hide();
        // Deletion is deferred because this can run inside one of the page's own signals, such as
        // loadFailed or urlChanged.
        page->deleteLater();
    }
    webView = nullptr;
    lastLongitude = QStringLiteral("0");
    lastLatitude = QStringLiteral("0");
    return true;
}
