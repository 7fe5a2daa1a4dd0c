#pragma once

#include "foundation/event/Event.h"

// The on-screen keyboards' events. The send key raises onProcessSend; listeners read the
// keyboard's textInput while they handle it. Hosts listen under onClosed for the
// keyboards' close event (a PopUpEvent with the commit flag and, on the done key, the
// text).
class VirtualKeyboardEvent : public Event
{
public:
    static inline const QString onProcessSend = QStringLiteral("onSend");
    static inline const QString onClosed = QStringLiteral("close");
    static inline const QString onKeyClicked = QStringLiteral("onKeyClicked");
    static inline const QString KEY_SEND = QStringLiteral("KEY_SEND");

    explicit VirtualKeyboardEvent(const QString& type, QString label = {})
        : Event(type), keyLabel(std::move(label))
    {
    }

    VirtualKeyboardEvent clone() const { return VirtualKeyboardEvent(type(), keyLabel); }

    QString keyLabel;
};
