#pragma once

#include "client/views/PopUpContainer.h"

#include <QString>
#include <QTimer>

class BusyIndicator;
class QLabel;
class QPushButton;
class QScrollArea;

// The start-up message: the server's `message` with a link (`href`) to follow. The link
// button hands `href` to the system and leaves the dialog open; reload closes with
// commit, close without. 20 s after opening, a dialog still without its close button
// shows the "progresstimeout" text and the close button.
class AppsAlert : public PopUpContainer
{
    Q_OBJECT
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QString href READ href WRITE setHref NOTIFY hrefChanged)

public:
    static constexpr int TIMEOUT_MS = 20000;

    explicit AppsAlert(QWidget* parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString& message);
    QString href() const { return m_href; }
    void setHref(const QString& href);

    // What the start-up sets after opening: the message, no busy mark, the close button;
    // the link button only for a link longer than 7 characters (without it the stored
    // download-reminder count goes back to 0); the reload button only
    // for status 0 without link button. Returns whether the link button is shown.
    bool present(const QString& message, const QString& href, int status);

    BusyIndicator* progressIndicator() const { return m_progress; }
    QPushButton* btnHref() const { return m_btnHref; }
    QPushButton* btnReload() const { return m_btnReload; }
    QPushButton* btnClose() const { return m_btnClose; }
    // The time-out, started by open().
    QTimer* timeOutTimer() { return &m_timeOut; }

Q_SIGNALS:
    void messageChanged(const QString& message);
    void hrefChanged(const QString& href);

protected:
    void opening() override;
    void closing(bool commit) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onTimeOut();
    void fitMessage();

    QString m_message;
    QString m_href;
    QLabel* m_label;
    QScrollArea* m_scroll;
    BusyIndicator* m_progress;
    QPushButton* m_btnHref;
    QPushButton* m_btnReload;
    QPushButton* m_btnClose;
    QTimer m_timeOut;
};
