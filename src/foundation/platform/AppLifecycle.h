#pragma once

#include <QObject>
#include <QStringList>

// The application's life-cycle as a device reports it: going to the background
// (deactivate), coming back (activate) and being invoked with arguments (at start and by
// later launches). A platform layer feeds it; the controller listens.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    static AppLifecycle* getInstance();

    // Called by the platform layer (and by tests).
    void deactivate();
    void activate();
    // Invocations that arrive while nobody listens wait for deliverPending().
    void invoke(const QStringList& arguments);
    // Hands the waiting invocations to the listeners now connected.
    void deliverPending();
    bool isActive() const { return m_active; }

Q_SIGNALS:
    void deactivated();
    void activated();
    void invoked(const QStringList& arguments);

private:
    AppLifecycle() = default;
    bool m_active = true;
    QList<QStringList> m_pending;
};
