#pragma once

#include "foundation/event/Event.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The report of ImageUtil::getImageFromUrl.
class ImageUtilEvent : public Event
{
public:
    // The picture was downloaded; bytes holds it.
    static inline const QString COMPLETED_URL = QStringLiteral("image.url.completed");
    // The picture is on the device at path, or the download failed and path is "".
    static inline const QString COMPLETED_FILE = QStringLiteral("image.file.completed");

    explicit ImageUtilEvent(const QString& type) : Event(type) {}

    std::optional<QByteArray> bytes;
    std::optional<QString> path;
};
