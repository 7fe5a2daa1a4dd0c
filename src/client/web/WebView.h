#pragma once

#include <QFrame>
#include <QString>

class BusyIndicator;
class QLabel;
class WebPage;

// A web page inside a screen's own layout, under a header with a title, a busy mark and a
// close image. It closes itself when the page fails to load.
class WebView : public QFrame
{
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);

    // Shows the panel and loads the address (only http and https load).
    void openWeb(const QString& title, const QString& url);
    // Hides the page and the panel.
    void closeWeb();
    // Whether a page shows.
    bool isOpen() const;

    QFrame* browserHeader;
    QLabel* browserTitle;
    QLabel* browserClose;
    BusyIndicator* browserIndicator;
    QFrame* webPlaceHolder;
    // Made on the first opening, then kept.
    WebPage* webView = nullptr;

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onLoaded();
    void onFailed();
};
