#pragma once

#include "foundation/event/Event.h"

// A voice note written: its file and its length in whole seconds.
class AudioRecorderEvent : public Event
{
public:
    static inline const QString RECORD_FINISHED = QStringLiteral("recordFinished");
    AudioRecorderEvent(QString audioPath, int duration)
        : Event(RECORD_FINISHED), audioPath(std::move(audioPath)), duration(duration)
    {
    }
    QString audioPath;
    int duration = 0;
};
