#pragma once

#include "foundation/event/Event.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

// Base of every event source. Listeners are (receiver, member) pairs or lambdas.
// - Adding the same receiver and member twice adds it once.
// - A receiver that is destroyed is dropped by itself.
// - Listeners added or removed during a dispatch take effect after it.
// Not a QObject, so that widgets and QObjects alike can be event sources.
class EventDispatcher
{
public:
    using Handle = quint64;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    template <class R, class E>
    void addEventListener(const QString& type, R* receiver, void (R::*method)(const E&))
    {
        static_assert(std::is_base_of_v<QObject, R>, "receivers are QObjects");
        static_assert(std::is_base_of_v<Event, E>, "listeners take an Event");
        if (!receiver)
            return;
        Listener l;
        l.receiver = receiver;
        l.hasReceiver = true;
        l.key = methodKey(method);
        l.call = [receiver, method](const Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (receiver->*method)(e);
            } else {
                if (auto* typed = dynamic_cast<const E*>(&e))
                    (receiver->*method)(*typed);
                else
                    reportTypeMismatch(e);
            }
        };
        add(type, std::move(l));
    }

    template <class R, class E>
    void removeEventListener(const QString& type, R* receiver, void (R::*method)(const E&))
    {
        remove(type, receiver, methodKey(method));
    }

    // Lambda form. With a context the listener is dropped when the context is destroyed.
    Handle addEventListener(const QString& type, std::function<void(const Event&)> fn,
                            QObject* context = nullptr);
    void removeEventListener(Handle handle);

    // Removes every listener that this receiver registered, of any type.
    void removeAllListenersOf(QObject* receiver);

    bool hasEventListener(const QString& type) const;
    bool dispatchEvent(const Event& event);

private:
    struct Listener
    {
        QPointer<QObject> receiver;
        bool hasReceiver = false;
        QByteArray key; // member identity; empty for lambdas
        Handle handle = 0;
        std::function<void(const Event&)> call;
        bool alive() const { return !hasReceiver || !receiver.isNull(); }
    };

    template <class M>
    static QByteArray methodKey(M method)
    {
        QByteArray key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    static void reportTypeMismatch(const Event& e);
    void add(const QString& type, Listener listener);
    void remove(const QString& type, QObject* receiver, const QByteArray& key);
    void prune(const QString& type);

    QHash<QString, QList<Listener>> m_listeners;
    Handle m_nextHandle = 1;
    std::shared_ptr<bool> m_alive;
};
