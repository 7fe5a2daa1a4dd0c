#pragma once

#include "foundation/event/Event.h"

// The alert dialog's answer: the yes or the no button was pressed.
class AlertDialogEvent : public Event
{
public:
    static inline const QString onPositiveClicked = QStringLiteral("onPositiveClicked");
    static inline const QString onNegativeClicked = QStringLiteral("onNegativeClicked");

    explicit AlertDialogEvent(const QString& type) : Event(type) {}
};
