/*
 * Ties a look to one host at a time and routes the host's events to the virtual methods of the
 * derived look. Paint events are consumed; the others handled here still reach the host.
 */
#include "client/skins/HostedButtonSkin.h"

#include <QAbstractButton>
#include <QEvent>

void HostedButtonSkin::setHostComponent(QAbstractButton* host)
{
    // Without this the former host would go on driving the look after a change.
    if (m_host) {
        m_host->removeEventFilter(this);
        disconnect(m_host, nullptr, this, nullptr);
    }
    m_host = host;
    if (!host)
        return;
    setParent(host);
    host->setAttribute(Qt::WA_Hover);
    host->installEventFilter(this);
    for (auto signal : {&QAbstractButton::pressed, &QAbstractButton::released})
        connect(host, signal, this, &HostedButtonSkin::takeHostState);
    connect(host, &QAbstractButton::toggled, this, &HostedButtonSkin::takeHostState);
    // Pure virtual in this class, so a derived constructor may attach a host only where an
    // override is already in force.
    takeHostState();
}

bool HostedButtonSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_host)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paint();
        return true;
    case QEvent::Resize:
        layoutContents();
        break;
    case QEvent::EnabledChange:
        takeHostState();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        // underMouse() follows the hover only after this event.
        QMetaObject::invokeMethod(
            this, [this] { if (m_host) takeHostState(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
