#pragma once

#include "StandinFixture.h"
#include "TraceCapture.h"
#include "foundation/user/UserActivity.h"
#include "foundation/event/EventDispatcher.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/platform/EncryptedStore.h"
#include "foundation/platform/MemoryEncryptedStore.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Compact JSON text for answers; single quotes stand for double quotes.
inline QByteArray J(const char* text)
{
    QByteArray s(text);
    s.replace('\'', '"');
    return s;
}

inline QJsonObject O(const char* text)
{
    return QJsonDocument::fromJson(J(text)).object();
}

// Every event of the watched types, in order, with the answer an HttpUtilEvent carried.
struct EventLog
{
    QStringList types;
    QList<QJsonValue> responses;

    void watch(EventDispatcher& source, const QStringList& watched, QObject* context)
    {
        for (const QString& type : watched)
            source.addEventListener(
                type,
                [this](const Event& e) {
                    types << e.type();
                    const auto* carried = dynamic_cast<const HttpUtilEvent*>(&e);
                    responses << (carried ? carried->response : QJsonValue(QJsonValue::Undefined));
                },
                context);
    }
    QJsonObject last() const
    {
        return responses.isEmpty() ? QJsonObject() : responses.last().toObject();
    }
};

// A data row per operation, named after it; column "row" holds the operation's index.
template <class Ops>
void addOperationRows(const Ops& ops)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < ops.size(); ++i)
        QTest::newRow(ops.at(i).name) << i;
}

// The stand-in, a user state in a temporary folder with a memory secret store, and the
// edition record of an accepted start-up.
class AccountEnvironment
{
public:
    AccountEnvironment()
    {
        Settings::instance().set(QStringLiteral("storage/data_dir"),
                                 m_root.filePath(QStringLiteral("data")));
        Settings::instance().set(QStringLiteral("storage/documents_dir"),
                                 m_root.filePath(QStringLiteral("docs")));
        auto secrets = std::make_unique<MemoryEncryptedStore>();
        this->secrets = secrets.get();
        EncryptedStore::setInstance(std::move(secrets));
        UserActivity::getInstance()->reload();
        LanguageManager::instance().setLocaleChain({QStringLiteral("en_US")});
        AppsServices::getInstance()->apps = std::make_shared<Apps>(QJsonValue(
            O("{'apps_id':'com.quorvane.kavro.pelma','version':'1.0.0','mobile_id':'dev-A'}")));
    }

    StandinServer& server() { return standin.server(); }
    QString path(const QString& p) const { return QStringLiteral("/api108/v2/") + p; }

    QByteArray authorization() const { return standin.authorization(); }

    // Clears the stand-in's state and stores a signed-in customer.
    void reset()
    {
        standin.reset();
        TraceCapture::lines().clear();
        auto c = std::make_shared<Customer>(
            QJsonValue(O("{'customer_id':'4711','email':'ana@example.id','password':'pw-4711','"
                         "display_name':'Ana',"
                         "'mobile_no':'0811','bod':'01-01-1990','gender':'F'}")));
        UserActivity::getInstance()->saveCustomer(c);
    }

    QTemporaryDir m_root;
    MemoryEncryptedStore* secrets = nullptr;
    StandinFixture standin;
};
