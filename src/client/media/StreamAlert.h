#pragma once

#include "client/views/PopUpContainer.h"
#include "foundation/timing/RepeatTimer.h"


class BusyIndicator;
class QLabel;
class QPushButton;

// The stream pop-up: a message with a busy mark; 30 s after opening, a pop-up still without
// its close button tells the connection is lost and shows the close button.
class StreamAlert : public PopUpContainer
{
    Q_OBJECT
public:
    static constexpr int TIMEOUT_MS = 30000;

    explicit StreamAlert(QWidget* parent = nullptr);

    QString message() const;
    void setMessage(const QString& text);
    bool enableTimeout = true;

    BusyIndicator* progressIndicator;
    QPushButton* btnClose;
    // The 30 s time-out, on the timer clock.
    RepeatTimer* timeOutTimer() { return m_timeOut; }

protected:
    void opening() override;
    void closing(bool commit) override;

private:
    QLabel* m_message;
    RepeatTimer* m_timeOut;
};
