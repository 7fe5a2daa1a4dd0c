/*
 * Pins down the rules by which EventDispatcher keeps and calls its listeners: duplicates, removal,
 * lifetime of receivers, changes made during a dispatch, and event classes. Each test builds its
 * own Source, registers Receiver methods or lambdas, dispatches by event name and reads what was
 * recorded. No event loop is run, so the calls must happen inside dispatchEvent itself.
 */
#include "foundation/event/EventDispatcher.h"
#include "foundation/event/HttpUtilEvent.h"

#include <QTest>

// Adds nothing; it stands for a class that gains events by deriving from EventDispatcher.
class Source : public EventDispatcher
{
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    // Calls in the order they arrive; the prefix tells which method was called.
    QStringList seen;
    Source* source = nullptr;
    std::function<void()> onFirst;

    // The hook is copied and cleared before it is called, so it runs once even if it dispatches
    // again.
    void onEvent(const Event& e) { seen << QStringLiteral("a:") + e.type(); if (onFirst) { auto f = onFirst; onFirst = nullptr; f(); } }
    void onOther(const Event& e) { seen << QStringLiteral("b:") + e.type(); }
    void onTyped(const HttpUtilEvent& e) { seen << QStringLiteral("typed:") + e.response.toString(); }
};

class TestEventDispatcher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameReceiverAndMethodAddedOnce()
    {
        Source s;
        Receiver r;
        s.addEventListener(QStringLiteral("x"), &r, &Receiver::onEvent);
        // The same receiver and method for the same name is ignored, so "a:x" is recorded once.
        // Another method of the same receiver counts as a separate listener.
        s.addEventListener(QStringLiteral("x"), &r, &Receiver::onEvent);
        s.addEventListener(QStringLiteral("x"), &r, &Receiver::onOther);
        QVERIFY(s.dispatchEvent(Event(QStringLiteral("x"))));
        QCOMPARE(r.seen, (QStringList{QStringLiteral("a:x"), QStringLiteral("b:x")}));
        // The return value tells whether there was a listener for that name.
        QVERIFY(!s.dispatchEvent(Event(QStringLiteral("y"))));

        s.removeEventListener(QStringLiteral("x"), &r, &Receiver::onEvent);
        r.seen.clear();
        s.dispatchEvent(Event(QStringLiteral("x")));
        QCOMPARE(r.seen, QStringList{QStringLiteral("b:x")});
    }

    void destroyedReceiverIsDropped()
    {
        Source s;
        auto* r = new Receiver;
        s.addEventListener(QStringLiteral("x"), r, &Receiver::onEvent);
        int lambdaCalls = 0;
        auto* ctx = new QObject;
        // A lambda has no receiver of its own, so ctx sets its lifetime: deleting ctx removes it.
        s.addEventListener(QStringLiteral("x"), [&](const Event&) { ++lambdaCalls; }, ctx);
        QVERIFY(s.hasEventListener(QStringLiteral("x")));
        delete r;
        delete ctx;
        QVERIFY(!s.hasEventListener(QStringLiteral("x")));
        QVERIFY(!s.dispatchEvent(Event(QStringLiteral("x"))));
        QCOMPARE(lambdaCalls, 0);
    }

    void changesDuringDispatchApplyAfterIt()
    {
        Source s;
        Receiver first;
        Receiver second;
        Receiver late;
        s.addEventListener(QStringLiteral("x"), &first, &Receiver::onEvent);
        s.addEventListener(QStringLiteral("x"), &second, &Receiver::onOther);
        // "first" was registered first, so this runs while "second" is still waiting for the same
        // event.
        first.onFirst = [&] {
            s.removeEventListener(QStringLiteral("x"), &second, &Receiver::onOther);
            s.addEventListener(QStringLiteral("x"), &late, &Receiver::onOther);
        };
        s.dispatchEvent(Event(QStringLiteral("x")));
        // The removed listener still gets this event; the added one does not.
        QCOMPARE(second.seen, QStringList{QStringLiteral("b:x")});
        QVERIFY(late.seen.isEmpty());
        s.dispatchEvent(Event(QStringLiteral("x")));
        // Still 1: the removal took effect with the second dispatch.
        QCOMPARE(second.seen.size(), 1);
        QCOMPARE(late.seen, QStringList{QStringLiteral("b:x")});
    }

    void hasEventListenerAndHandles()
    {
        Source s;
        QVERIFY(!s.hasEventListener(QStringLiteral("x")));
        int calls = 0;
        // A lambda cannot be named again for removal, so the returned handle is what removes it.
        const auto h = s.addEventListener(QStringLiteral("x"), [&](const Event& e) {
            ++calls;
            // The dispatcher fills in the target; the Event was built without one.
            QCOMPARE(e.target(), static_cast<EventDispatcher*>(&s));
        });
        QVERIFY(s.hasEventListener(QStringLiteral("x")));
        QVERIFY(!s.hasEventListener(QStringLiteral("y")));
        s.dispatchEvent(Event(QStringLiteral("x")));
        s.removeEventListener(h);
        QVERIFY(!s.hasEventListener(QStringLiteral("x")));
        s.dispatchEvent(Event(QStringLiteral("x")));
        QCOMPARE(calls, 1);
    }

    void typedListenerGetsItsClassOnly()
    {
        Source s;
        Receiver r;
        s.addEventListener(QStringLiteral("done"), &r, &Receiver::onTyped);
        s.dispatchEvent(HttpUtilEvent(QStringLiteral("done"), QJsonValue(QStringLiteral("ok"))));
        s.dispatchEvent(Event(QStringLiteral("done"))); // wrong class: skipped, no crash
        QCOMPARE(r.seen, QStringList{QStringLiteral("typed:ok")});
    }

    void sourceDestroyedByItsListener()
    {
        auto* s = new Source;
        Receiver r;
        int after = 0;
        // Deletes the dispatcher in the middle of its own dispatch. The loop has to notice and
        // stop, so the second listener is not called, and s must not be used afterwards.
        s->addEventListener(QStringLiteral("x"), [&](const Event&) { delete s; });
        s->addEventListener(QStringLiteral("x"), [&](const Event&) { ++after; });
        s->dispatchEvent(Event(QStringLiteral("x")));
        QCOMPARE(after, 0);
    }
};

QTEST_GUILESS_MAIN(TestEventDispatcher)
#include "tst_EventDispatcher.moc"
