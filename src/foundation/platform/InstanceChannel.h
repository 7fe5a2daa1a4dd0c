#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One running client per user: a later launch hands its arguments to the running one over
// a local socket and exits. The running one passes them on as invocations.
class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    explicit InstanceChannel(const QString& name, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // True when a running client took the arguments (this one should then exit).
    bool handOver(const QStringList& arguments, int timeoutMs = 1000);
    // Listens for later launches; false when the name cannot be taken.
    bool listen();

    // The largest hand-over accepted; anything longer is dropped.
    static constexpr qint64 MAX_BYTES = 16 * 1024;

Q_SIGNALS:
    void received(const QStringList& arguments);

private:
    void onConnection();
    QString m_name;
    QLocalServer* m_server = nullptr;
};
