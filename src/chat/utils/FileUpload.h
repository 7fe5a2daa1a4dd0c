#pragma once

#include "foundation/util/HttpUtil.h"

namespace chat {

// A running upload to the chat server. It reports "progress" (ProgressEvent),
// "uploadCompleteData" (DataEvent with the answer text) and "ioError" (IOErrorEvent),
// always later on the event loop, so listeners added right after the call hear them all.
class FileUpload : public ::HttpUpload
{
    Q_OBJECT
public:
    explicit FileUpload(QObject* parent = nullptr) : HttpUpload(parent) {}
};

} // namespace chat
