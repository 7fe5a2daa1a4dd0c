#pragma once

#include "event/EventDispatcher.h"

#include <QObject>
#include <QPointer>

class QNetworkReply;

namespace chat {

// A running upload to the chat server. It reports "progress" (ProgressEvent),
// "uploadCompleteData" (DataEvent with the answer text) and "ioError" (IOErrorEvent),
// always later on the event loop, so listeners added right after the call hear them all.
class FileUpload : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    explicit FileUpload(QObject* parent = nullptr) : QObject(parent) {}
    void abort();

private:
    friend class HttpUtil;
    QPointer<QNetworkReply> m_reply;
};

} // namespace chat
