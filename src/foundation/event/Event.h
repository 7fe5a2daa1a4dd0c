#pragma once

#include <QString>

class EventDispatcher;

// A named event. The type is the system's literal text; subclasses add their own fields.
class Event
{
public:
    explicit Event(QString type) : m_type(std::move(type)) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    const QString& type() const { return m_type; }

    // The source that is dispatching this event; set by dispatchEvent.
    EventDispatcher* target() const { return m_target; }

private:
    friend class EventDispatcher;
    QString m_type;
    mutable EventDispatcher* m_target = nullptr;
};
