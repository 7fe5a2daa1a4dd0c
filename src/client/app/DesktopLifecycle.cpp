/*
 * Watches the window's show, hide and state-change events and turns them into activate or
 * deactivate calls, decided afresh each time from the window's current state.
 */
#include "client/app/DesktopLifecycle.h"

#include "foundation/platform/AppLifecycle.h"

#include <QEvent>
#include <QWidget>

DesktopLifecycle::DesktopLifecycle(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool DesktopLifecycle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Hide:
        case QEvent::Show:
            update();
            break;
        default:
            break;
        }
    }
    // The base filter returns false, so the window still receives the events watched here.
    return QObject::eventFilter(watched, event);
}

void DesktopLifecycle::update()
{
    AppLifecycle* life = AppLifecycle::getInstance();
    if (m_window->isHidden() || m_window->isMinimized())
        life->deactivate();
    else
        life->activate();
}
