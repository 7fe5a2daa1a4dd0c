#pragma once

#include "client/web/WebPage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// A web page without a browser engine: it records what it is asked to load, and a test
// makes it report load ends, failures and the addresses the page goes to.
class FakeWebPage : public WebPage
{
public:
    explicit FakeWebPage(QWidget* parent) : WebPage(parent), m_widget(new QWidget(parent))
    {
        m_widget->setAutoFillBackground(true);
        // A graded surface, so that a picture of it is plainly not blank.
        m_widget->setStyleSheet(QStringLiteral(
            "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #f4f6fa, stop:1 #9fb3d1);"));
        last() = this;
    }
    ~FakeWebPage() override
    {
        delete m_widget;
        if (last() == this)
            last() = nullptr;
    }

    // The page made last, while it lives.
    static FakeWebPage*& last()
    {
        static FakeWebPage* page = nullptr;
        return page;
    }
    // Makes WebPage::create build fake pages (and restores the engine with false).
    static void install(bool on = true)
    {
        if (on)
            WebPage::setFactory([](QWidget* parent) { return new FakeWebPage(parent); });
        else
            WebPage::setFactory({});
    }

    QWidget* widget() const override { return m_widget; }
    void load(const QUrl& url) override
    {
        loads.append(url);
        m_url = url;
    }
    void stop() override { ++stops; }
    QUrl url() const override { return m_url; }

    void finish() { Q_EMIT loadFinished(); }
    void fail(const QString& text) { Q_EMIT loadFailed(text); }
    void go(const QString& address)
    {
        m_url = QUrl(address);
        Q_EMIT urlChanged(m_url);
    }

    QList<QUrl> loads;
    int stops = 0;

private:
    QPointer<QWidget> m_widget;
    QUrl m_url;
};
