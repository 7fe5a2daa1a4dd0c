#pragma once

#include "StandinFixture.h"
#include "TraceCapture.h"
#include "foundation/event/EventDispatcher.h"
#include "foundation/event/HTTPCustomEvents.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/model/Apps.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Settings.h"
#include "foundation/util/HttpUtil.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

// What a listener saw of one event.
struct SeenEvent
{
    QString type;
    bool hasResponse = false;
    QJsonValue response;
    bool custom = false;
    QJsonObject userInfo;
    QString message;
};

// Records every event of the given types that a source dispatches, in order.
class EventLog
{
public:
    EventLog(EventDispatcher& source, const QStringList& types) : m_source(source)
    {
        for (const QString& t : types)
            m_handles << source.addEventListener(t, [this](const Event& e) { record(e); });
    }
    ~EventLog()
    {
        for (auto h : m_handles)
            m_source.removeEventListener(h);
    }

    QStringList types() const
    {
        QStringList out;
        for (const auto& e : events)
            out << e.type;
        return out;
    }
    bool waitFor(const QString& type, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return types().contains(type); }, timeoutMs);
    }
    // Waits for the first of these types.
    bool waitForAny(const QStringList& types, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                for (const auto& e : events) {
                    if (types.contains(e.type))
                        return true;
                }
                return false;
            },
            timeoutMs);
    }
    const SeenEvent* last(const QString& type) const
    {
        for (auto it = events.crbegin(); it != events.crend(); ++it) {
            if (it->type == type)
                return &*it;
        }
        return nullptr;
    }

    QList<SeenEvent> events;

private:
    void record(const Event& e)
    {
        SeenEvent s;
        s.type = e.type();
        if (auto* h = dynamic_cast<const HttpUtilEvent*>(&e)) {
            s.hasResponse = true;
            s.response = h->response;
        }
        if (auto* c = dynamic_cast<const HTTPCustomEvents*>(&e)) {
            s.custom = true;
            s.userInfo = c->user_info;
            s.message = c->message;
        }
        events << s;
    }

    EventDispatcher& m_source;
    QList<EventDispatcher::Handle> m_handles;
};

// The edition record that the envelope reads.
inline void setEdition(const QString& appsId = QStringLiteral("com.quorvane.kavro.pelma"),
                       const QString& mobileId = QStringLiteral("mob-1"))
{
    AppsServices::getInstance()->apps = std::make_shared<Apps>(
        QJsonObject{{QStringLiteral("apps_id"), appsId}, {QStringLiteral("mobile_id"), mobileId}});
}

// The fixture of an API path: the stand-in's own, else the tests' (which the stand-in is
// then told to serve).
inline QByteArray fixtureText(const QString& path, StandinServer* serveFromTests = nullptr)
{
    QFile own(QStringLiteral(PELMATV_STANDIN_FIXTURES) + path + QStringLiteral(".json"));
    if (own.open(QIODevice::ReadOnly))
        return own.readAll();
    QFile test(QStringLiteral(PELMATV_TEST_FIXTURES) + path + QStringLiteral(".json"));
    if (!test.open(QIODevice::ReadOnly))
        return {};
    const QByteArray body = test.readAll();
    if (serveFromTests)
        serveFromTests->setAnswer(path, body);
    return body;
}
// As the stand-in serves it: its own address written where the fixture says
// @STANDIN_BASE@, and its catalogue date.
inline QJsonValue fixtureAnswer(const QString& path)
{
    QByteArray text = fixtureText(path);
    text.replace("@STANDIN_BASE@",
                 Settings::instance().value(QStringLiteral("service/domain")).toUtf8());
    text.replace("@CATALOGUE_DATE@", "29-12-2026 09:00:00");
    return HttpUtil::responseJSON(text);
}

// The common fields of the envelope, as the tests set them up (no customer stored).
inline const QStringList& commonFieldNames()
{
    static const QStringList names{
        QStringLiteral("apps_id"),   QStringLiteral("version"),     QStringLiteral("mobile_id"),
        QStringLiteral("device_id"), QStringLiteral("screen_size"), QStringLiteral("latitude"),
        QStringLiteral("longitude"), QStringLiteral("customer_id"), QStringLiteral("lang")};
    return names;
}

// Authorization and common fields of an enveloped request; empty when all is well.
inline QString envelopeProblem(const StandinRequest& r, const StandinFixture& standin)
{
    if (r.method != QLatin1String("POST"))
        return QStringLiteral("method ") + r.method;
    if (r.header("authorization") != standin.authorization())
        return QStringLiteral("authorization header");
    for (const QString& n : commonFieldNames()) {
        if (!r.fields.contains(n))
            return QStringLiteral("missing common field ") + n;
    }
    if (r.fields.value(QStringLiteral("apps_id")) != QLatin1String("com.quorvane.kavro.pelma") ||
        r.fields.value(QStringLiteral("mobile_id")) != QLatin1String("mob-1") ||
        r.fields.value(QStringLiteral("customer_id")) != QLatin1String("-2"))
        return QStringLiteral("common field values");
    return {};
}

// The request's fields without the common ones.
inline QMap<QString, QString> ownFields(const StandinRequest& r)
{
    QMap<QString, QString> out = r.fields;
    for (const QString& n : commonFieldNames())
        out.remove(n);
    return out;
}
