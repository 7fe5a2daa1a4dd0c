#pragma once

#include "foundation/event/Event.h"

#include <QVariantMap>

// A pop-up's opening and closing. The close event carries whether the pop-up closed with
// commit and the data it closed with (empty without).
class PopUpEvent : public Event
{
public:
    static inline const QString OPEN = QStringLiteral("open");
    static inline const QString CLOSE = QStringLiteral("close");

    explicit PopUpEvent(const QString& type, bool commit = false, QVariantMap data = {})
        : Event(type), commit(commit), data(std::move(data))
    {
    }

    bool commit;
    QVariantMap data;
};
