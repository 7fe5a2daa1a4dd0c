#include "client/web/WebView.h"

#include "client/components/BusyIndicator.h"
#include "client/core/MainView.h"
#include "client/skins/Theme.h"
#include "client/web/WebPage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>

WebView::WebView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("webViewPanel"));
    setStyleSheet(QStringLiteral("#webViewPanel { background: %1; }").arg(Theme::css(Theme::surface())));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    browserHeader = new QFrame(this);
    auto* header = new QHBoxLayout(browserHeader);
    browserIndicator = new BusyIndicator(browserHeader);
    browserTitle = new QLabel(browserHeader);
    browserTitle->setTextFormat(Qt::PlainText);
    browserTitle->setFont(Theme::font(Theme::FONT_BODY, true));
    browserTitle->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    browserClose = new QLabel(QStringLiteral("\u2715"), browserHeader);
    browserClose->setFont(Theme::font(Theme::FONT_TITLE));
    browserClose->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    browserClose->installEventFilter(this);
    header->addWidget(browserIndicator);
    header->addWidget(browserTitle, 1);
    header->addWidget(browserClose);
    column->addWidget(browserHeader);
    webPlaceHolder = new QFrame(this);
    auto* place = new QVBoxLayout(webPlaceHolder);
    place->setContentsMargins(0, 0, 0, 0);
    column->addWidget(webPlaceHolder, 1);
    webPlaceHolder->hide();
    MainView::setIncludeInLayout(this, false);
    hide();
}

void WebView::openWeb(const QString& title, const QString& url)
{
    if (!webView) {
        webView = WebPage::create(webPlaceHolder);
        webPlaceHolder->layout()->addWidget(webView->widget());
    }
    connect(webView, &WebPage::loadFinished, this, &WebView::onLoaded, Qt::UniqueConnection);
    connect(webView, &WebPage::loadFailed, this, &WebView::onFailed, Qt::UniqueConnection);
    MainView::setIncludeInLayout(this, true);
    show();
    raise();
    browserIndicator->show();
    browserTitle->setText(title);
    webPlaceHolder->show();
    webView->widget()->show();
    webView->load(QUrl(url));
}

void WebView::closeWeb()
{
    webPlaceHolder->hide();
    if (webView) {
        disconnect(webView, nullptr, this, nullptr);
        webView->stop();
        webView->widget()->hide();
    }
    hide();
    MainView::setIncludeInLayout(this, false);
    Q_EMIT closed();
}

bool WebView::isOpen() const
{
    return !isHidden();
}

void WebView::onLoaded()
{
    browserIndicator->hide();
}

void WebView::onFailed()
{
    closeWeb();
}

bool WebView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == browserClose && event->type() == QEvent::MouseButtonRelease) {
        closeWeb();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
