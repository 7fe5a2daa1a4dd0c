#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QThread>
#include <optional>

// Reads QR codes off the GUI thread. One picture is decoded at a time; a picture handed
// over while one is being read replaces the one waiting, so pictures are dropped rather
// than queued. Results come back on the owner's thread, tagged with their request.
class QrDecoder : public QObject
{
    Q_OBJECT
public:
    explicit QrDecoder(QObject* parent = nullptr);
    ~QrDecoder() override;

    // Decodes on the calling thread: the code's text, or none. QR codes only, hybrid
    // (local average) thresholding.
    static std::optional<QString> read(const QImage& image);

    // Hands a picture to the worker; returns the request's number.
    quint64 decode(const QImage& image);
    int dropped() const { return m_dropped; }

Q_SIGNALS:
    void decoded(quint64 request, bool found, const QString& text);

private:
    class Worker;
    void next();

    QThread m_thread;
    Worker* m_worker;
    bool m_busy = false;
    std::optional<std::pair<quint64, QImage>> m_waiting;
    quint64 m_last = 0;
    int m_dropped = 0;
};
