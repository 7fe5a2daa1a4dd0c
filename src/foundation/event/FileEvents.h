#pragma once

#include "foundation/event/Event.h"

#include <QByteArray>

// Progress of a transfer.
class ProgressEvent : public Event
{
public:
    static inline const QString PROGRESS = QStringLiteral("progress");
    ProgressEvent(qint64 bytesLoaded, qint64 bytesTotal)
        : Event(PROGRESS), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal)
    {
    }
    qint64 bytesLoaded;
    qint64 bytesTotal;
};

// The answer text of a finished upload.
class DataEvent : public Event
{
public:
    static inline const QString UPLOAD_COMPLETE_DATA = QStringLiteral("uploadCompleteData");
    explicit DataEvent(QByteArray data, const QString& type = UPLOAD_COMPLETE_DATA)
        : Event(type), data(std::move(data))
    {
    }
    QByteArray data;
};

// A transfer that failed.
class IOErrorEvent : public Event
{
public:
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    IOErrorEvent(QString text, int status = 0) : Event(IO_ERROR), text(std::move(text)), status(status) {}
    QString text;
    int status;
};
