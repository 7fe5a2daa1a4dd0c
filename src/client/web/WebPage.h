#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

class QWidget;

// One web page control: loads an address and reports load ends, failures and every address
// the page goes to. Behind an interface so that tests can drive a page without a browser
// engine.
class WebPage : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<WebPage*(QWidget* parent)>;

    explicit WebPage(QObject* parent = nullptr) : QObject(parent) {}

    // A page of the configured kind (the browser engine unless a test set another).
    static WebPage* create(QWidget* parent);
    // Replaces what create makes; an empty function restores the browser engine.
    static void setFactory(Factory factory);

    virtual QWidget* widget() const = 0;
    // Only http and https addresses are loaded; anything else fails at once.
    virtual void load(const QUrl& url) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;

    // Whether an address may be shown in a page here.
    static bool isWebAddress(const QUrl& url)
    {
        const QString scheme = url.scheme();
        return url.isValid() && !url.host().isEmpty() &&
               (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    }

Q_SIGNALS:
    void loadFinished();
    void loadFailed(const QString& text);
    void urlChanged(const QUrl& url);
    // The HTTP status of the main page's answer, where the engine tells it.
    void httpStatus(int status);
};
