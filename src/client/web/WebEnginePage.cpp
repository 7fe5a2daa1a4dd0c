/*
 * Puts Qt's browser view behind the WebPage interface. The client obtains a page through the
 * exported function; load passes web addresses to the view, whose results come back as the
 * interface's signals. A refused address and a failed load both end in loadFailed.
 */
#include "client/web/WebEnginePage.h"

#include "foundation/util/Trace.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

// What the client calls once it has loaded this module.
extern "C" Q_DECL_EXPORT WebPage* pelmatvCreateWebEnginePage(QWidget* parent)
{
    return new WebEnginePage(parent);
}

WebEnginePage::WebEnginePage(QWidget* parent) : WebPage(parent), m_view(new QWebEngineView(parent))
{
    QWebEngineSettings* settings = m_view->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok)
            Q_EMIT loadFinished();
        else
            Q_EMIT loadFailed(QStringLiteral("The page could not be loaded."));
    });
    connect(m_view, &QWebEngineView::urlChanged, this, &WebPage::urlChanged);
}

WebEnginePage::~WebEnginePage()
{
    // The parent widget also owns the view and may destroy it first. The QPointer is then null and
    // the delete does nothing.
    delete m_view;
}

QWidget* WebEnginePage::widget() const
{
    return m_view;
}

void WebEnginePage::load(const QUrl& url)
{
    if (!isWebAddress(url)) {
        qCWarning(lcTrace).noquote() << "Web page refused an address that is not http(s): scheme"
                                     << url.scheme().left(20);
        // Deferred to the event loop, so the caller never gets the failure from inside its own
        // load call. With the page as context, the report is dropped if the page is deleted first.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT loadFailed(QStringLiteral("This address cannot be opened."));
        });
        return;
    }
    m_view->load(url);
}

void WebEnginePage::stop()
{
    if (m_view)
        m_view->stop();
}

QUrl WebEnginePage::url() const
{
    return m_view ? m_view->url() : QUrl();
}
