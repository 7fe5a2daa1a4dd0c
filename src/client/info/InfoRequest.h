#pragma once

#include "foundation/services/RequestingService.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <functional>

// One request of a view at a time. Each request goes through a service object of its own,
// so an answer of the same type asked for by another view never arrives here, and starting
// another request (or cancel) drops the answer of the one before.
class InfoRequest : public QObject
{
    Q_OBJECT
public:
    using Answer = std::function<void(const QJsonValue& response)>;
    using Failure = std::function<void()>;

    explicit InfoRequest(QObject* parent = nullptr) : QObject(parent) {}

    // Makes a service of type S, calls call on it and waits for completion or "HTTPError".
    template <class S>
    void send(const std::function<void(S&)>& call, const QString& completion, Answer onAnswer,
              Failure onFailure = {})
    {
        auto* service = new S(this);
        begin(service, completion, std::move(onAnswer), std::move(onFailure));
        call(*service);
    }

    void cancel();
    bool isRunning() const { return m_service != nullptr; }

private:
    void begin(RequestingService* service, const QString& completion, Answer onAnswer,
               Failure onFailure);
    void finish();

    QPointer<RequestingService> m_service;
    quint64 m_generation = 0;
};
