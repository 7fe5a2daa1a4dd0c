/*
 * Takes the start-up dialog from waiting to a result. Opening it starts a one-shot timer;
 * present() fills in the message and picks the buttons, and onTimeOut() steps in if that has not
 * happened. The close button doubles as the flag between the two: while it is hidden, no result
 * has been shown. Text reaches the label through messageChanged, which also refits the scroller.
 */
#include "client/views/AppsAlert.h"

#include "client/components/BusyIndicator.h"
#include "client/components/SystemBrowser.h"
#include "foundation/user/UserActivity.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

AppsAlert::AppsAlert(QWidget* parent) : PopUpContainer(parent)
{
    m_label = DialogParts::textLabel(Theme::FONT_BODY + 4, nullptr);
    m_label->setObjectName(QStringLiteral("message"));
    m_scroll = DialogParts::scroller(m_label, box(), 360);
    m_progress = new BusyIndicator(box());
    m_btnHref = DialogParts::button(QStringLiteral("download"), box());
    m_btnReload = DialogParts::button(QStringLiteral("reload"), box());
    m_btnClose = DialogParts::button(QStringLiteral("close"), box());
    m_btnHref->setObjectName(QStringLiteral("btnHref"));
    m_btnReload->setObjectName(QStringLiteral("btnReload"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(28);
    buttons->addStretch();
    buttons->addWidget(m_btnHref);
    buttons->addWidget(m_btnReload);
    buttons->addWidget(m_btnClose);
    buttons->addStretch();
    setBoxWidth(820);
    boxLayout()->addWidget(m_scroll);
    boxLayout()->addWidget(m_progress, 0, Qt::AlignHCenter);
    boxLayout()->addLayout(buttons);
    // Both stay hidden while the dialog waits; present() or the time-out brings back what applies.
    m_btnReload->hide();
    m_btnClose->hide();

    m_timeOut.setSingleShot(true);
    m_timeOut.setInterval(TIMEOUT_MS);
    connect(&m_timeOut, &QTimer::timeout, this, &AppsAlert::onTimeOut);
    // m_href is read at the click, so a link set later needs no new connection.
    connect(m_btnHref, &QPushButton::clicked, this, [this] { SystemBrowser::open(m_href); });
    connect(m_btnReload, &QPushButton::clicked, this, [this] { close(true); });
    connect(m_btnClose, &QPushButton::clicked, this, [this] { close(false); });
    connect(this, &AppsAlert::messageChanged, this, [this] {
        m_label->setText(breakable(m_message));
        fitMessage();
    });
}

void AppsAlert::resizeEvent(QResizeEvent* event)
{
    PopUpContainer::resizeEvent(event);
    fitMessage();
}

void AppsAlert::fitMessage()
{
    // The message takes the height it needs, up to 360 or what a small screen leaves;
    // beyond that it scrolls.
    const int room = qBound(120, height() - 360, 360);
    // The fixed height overrides the scroller's own maximum. A dialog height of 600 leaves room
    // for 240, 800 gives the full 360 and 400 the least, 120.
    m_scroll->setFixedHeight(qMin(m_label->heightForWidth(box()->width() - 108), room));
}

void AppsAlert::setMessage(const QString& message)
{
    // The same text emits nothing, so the label is neither set nor refitted again.
    if (m_message == message)
        return;
    m_message = message;
    Q_EMIT messageChanged(m_message);
}

void AppsAlert::setHref(const QString& href)
{
    if (m_href == href)
        return;
    m_href = href;
    Q_EMIT hrefChanged(m_href);
}

bool AppsAlert::present(const QString& message, const QString& href, int status)
{
    setMessage(message);
    m_progress->hide();
    // This also disarms the time-out: if the timer fires later, onTimeOut() finds the button shown
    // and leaves the message alone.
    m_btnClose->show();
    // Only the length is tested: 7 characters count as no link, 8 as one.
    const bool link = href.size() > 7;
    m_btnHref->setVisible(link);
    if (!link)
        UserActivity::getInstance()->saveCountDownloadReminder(0);
    setHref(href);
    // With status 0, an empty href shows reload, while a usable link shows the link button in its
    // place.
    m_btnReload->setVisible(status == 0 && !link);
    return link;
}

void AppsAlert::opening()
{
    m_timeOut.start();
}

void AppsAlert::closing(bool)
{
    // Without this the timer could fire after the dialog has closed and change its message.
    m_timeOut.stop();
}

void AppsAlert::onTimeOut()
{
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false when a parent is not on screen.
    if (!m_btnClose->isHidden())
        return;
    setMessage(DialogParts::tr(QStringLiteral("progresstimeout")));
    m_btnClose->show();
}
