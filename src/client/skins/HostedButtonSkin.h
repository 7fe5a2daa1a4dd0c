#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;

// What the control bar's button looks share: the host they dress (which owns them), the
// host's paint events drawn by the look, and the host's state taken again whenever it is
// pressed, released, toggled, hovered or enabled.
class HostedButtonSkin : public QObject
{
    Q_OBJECT
public:
    QAbstractButton* hostComponent() const { return m_host; }
    // Attaches the look to its host (it becomes the look's owner) and takes the host's state.
    void setHostComponent(QAbstractButton* host);

protected:
    HostedButtonSkin() = default;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sets the look's state from the host's.
    virtual void takeHostState() = 0;
    virtual void paint() = 0;
    // Runs on every resize of the host.
    virtual void layoutContents() {}

    QPointer<QAbstractButton> m_host;
};
