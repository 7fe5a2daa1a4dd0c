#pragma once

#include "client/web/WebPage.h"

#include <QPointer>

class QWebEngineView;

// A page in the browser engine. The page gets no bridge to the client (no web channel), may
// not open local files and opens no windows of its own.
class WebEnginePage : public WebPage
{
    Q_OBJECT
public:
    explicit WebEnginePage(QWidget* parent);
    ~WebEnginePage() override;

    QWidget* widget() const override;
    void load(const QUrl& url) override;
    void stop() override;
    QUrl url() const override;

private:
    QPointer<QWebEngineView> m_view;
};
