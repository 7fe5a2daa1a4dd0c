#pragma once

#include "foundation/event/Event.h"

// Sent by the QR-code scanner: "succeed" with the decoded text, "failure" when it closes.
class QRCodeEvent : public Event
{
public:
    static inline const QString SUCCEED = QStringLiteral("succeed");
    static inline const QString FAILURE = QStringLiteral("failure");

    explicit QRCodeEvent(const QString& type, bool bubbles = false, bool cancelable = false)
        : Event(type), bubbles(bubbles), cancelable(cancelable)
    {
    }

    bool bubbles;
    bool cancelable;
    QString message;
    QString scanResult;
};
