#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body the network layer can read once but never rewind. The network layer resends
// a request by itself when a connection closes before any answer byte; for an operation that
// is not idempotent (a payment, a sign-up, an upload) that would be a second charge or a
// second message, so its body refuses the rewind and the request fails instead: a retry is
// the user's own press.
class SendOnceBody : public QIODevice
{
    Q_OBJECT
public:
    explicit SendOnceBody(QByteArray data, QObject* parent = nullptr);
    // Reads through source (opened for reading; owned from here).
    explicit SendOnceBody(QIODevice* source, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    // Allowed until the first byte was read: nothing of the body has gone out yet.
    bool reset() override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice* m_source;
    bool m_started = false;
};
