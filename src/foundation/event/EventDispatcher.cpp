#include "foundation/event/EventDispatcher.h"

#include "foundation/util/Trace.h"

EventDispatcher::EventDispatcher() : m_alive(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher()
{
    *m_alive = false;
}

void EventDispatcher::reportTypeMismatch(const Event& e)
{
    qCWarning(lcTrace) << "listener skipped: event" << e.type() << "is not of the listener's class";
}

void EventDispatcher::add(const QString& type, Listener listener)
{
    auto& list = m_listeners[type];
    if (listener.hasReceiver) {
        for (const auto& l : list) {
            if (l.hasReceiver && l.receiver == listener.receiver && l.key == listener.key)
                return;
        }
    }
    list.append(std::move(listener));
}

EventDispatcher::Handle EventDispatcher::addEventListener(const QString& type,
                                                          std::function<void(const Event&)> fn,
                                                          QObject* context)
{
    Listener l;
    l.handle = m_nextHandle++;
    if (context) {
        l.receiver = context;
        l.hasReceiver = true;
        // A lambda is never equal to another; the handle keeps the key unique.
        l.key = QByteArray::number(l.handle).prepend("lambda:");
    }
    l.call = std::move(fn);
    const Handle h = l.handle;
    add(type, std::move(l));
    return h;
}

void EventDispatcher::remove(const QString& type, QObject* receiver, const QByteArray& key)
{
    auto it = m_listeners.find(type);
    if (it == m_listeners.end())
        return;
    it->removeIf([&](const Listener& l) {
        return l.hasReceiver && l.receiver.data() == receiver && l.key == key;
    });
    if (it->isEmpty())
        m_listeners.erase(it);
}

void EventDispatcher::removeEventListener(Handle handle)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        it->removeIf([&](const Listener& l) { return l.handle == handle; });
        if (it->isEmpty())
            it = m_listeners.erase(it);
        else
            ++it;
    }
}

void EventDispatcher::removeAllListenersOf(QObject* receiver)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        it->removeIf([&](const Listener& l) { return l.hasReceiver && l.receiver == receiver; });
        if (it->isEmpty())
            it = m_listeners.erase(it);
        else
            ++it;
    }
}

void EventDispatcher::prune(const QString& type)
{
    auto it = m_listeners.find(type);
    if (it == m_listeners.end())
        return;
    it->removeIf([](const Listener& l) { return !l.alive(); });
    if (it->isEmpty())
        m_listeners.erase(it);
}

bool EventDispatcher::hasEventListener(const QString& type) const
{
    auto it = m_listeners.constFind(type);
    if (it == m_listeners.constEnd())
        return false;
    for (const auto& l : *it) {
        if (l.alive())
            return true;
    }
    return false;
}

bool EventDispatcher::dispatchEvent(const Event& event)
{
    prune(event.type());
    auto it = m_listeners.constFind(event.type());
    if (it == m_listeners.constEnd())
        return false;
    // A snapshot: changes made by listeners apply from the next dispatch on.
    const QList<Listener> snapshot = *it;
    event.m_target = this;
    const std::shared_ptr<bool> alive = m_alive;
    for (const auto& l : snapshot) {
        if (!l.alive())
            continue;
        l.call(event);
        if (!*alive)
            break; // a listener destroyed this source
    }
    return true;
}
