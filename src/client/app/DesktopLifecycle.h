#pragma once

#include <QObject>

class QWidget;

// The desktop's life-cycle: the window minimised or hidden is the client going to the
// background, its return the client coming back. A mere loss of focus changes nothing.
class DesktopLifecycle : public QObject
{
    Q_OBJECT
public:
    explicit DesktopLifecycle(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    QWidget* m_window;
};
