#pragma once

#include "foundation/event/EventDispatcher.h"

#include <QStringList>

#include <functional>

// Records a text of every event of one type that a source dispatches, in order (a status
// code, say). Declare it after its source: it stops listening when destroyed.
class EventRecorder
{
public:
    using Text = std::function<QString(const Event&)>;

    EventRecorder(EventDispatcher& source, const QString& type, Text text)
        : m_source(source),
          m_handle(source.addEventListener(type, [this, text](const Event& e) { texts << text(e); }))
    {
    }
    ~EventRecorder() { m_source.removeEventListener(m_handle); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    QStringList texts;

private:
    EventDispatcher& m_source;
    EventDispatcher::Handle m_handle;
};
