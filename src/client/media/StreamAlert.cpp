/*
 * Shows a message with a busy mark and a close button that starts hidden. Opening starts the
 * time-out and closing stops it; its tick replaces the message and reveals the button.
 */
#include "client/media/StreamAlert.h"

#include "client/components/BusyIndicator.h"
#include "client/views/DialogParts.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/timing/TimerClock.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

StreamAlert::StreamAlert(QWidget* parent) : PopUpContainer(parent)
{
    progressIndicator = new BusyIndicator(box());
    m_message = DialogParts::textLabel(26, box());
    m_message->setAlignment(Qt::AlignCenter);
    btnClose = DialogParts::button(QStringLiteral("close"), box());
    btnClose->hide();
    boxLayout()->addWidget(progressIndicator, 0, Qt::AlignHCenter);
    boxLayout()->addWidget(m_message);
    boxLayout()->addWidget(btnClose, 0, Qt::AlignHCenter);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(false); });
    m_timeOut = new RepeatTimer(this);
    connect(m_timeOut, &RepeatTimer::tick, this, [this] {
        // isHidden reads the button's own flag. If the button has already been shown, the message
        // set with it is kept.
        if (!btnClose->isHidden())
            return;
        setMessage(DialogParts::tr(QStringLiteral("connectionlost")));
        btnClose->show();
    });
}

QString StreamAlert::message() const
{
    return m_message->text();
}

void StreamAlert::setMessage(const QString& text)
{
    m_message->setText(text);
}

void StreamAlert::opening()
{
    // Read at opening, so changing the flag while the pop-up is open neither starts nor stops the
    // timer.
    if (enableTimeout)
        m_timeOut->start(TIMEOUT_MS, 1);
}

void StreamAlert::closing(bool)
{
    m_timeOut->stop();
}
