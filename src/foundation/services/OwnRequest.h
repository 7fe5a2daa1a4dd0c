#pragma once

#include "foundation/event/Event.h"
#include "foundation/services/RequestingService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// One request of a screen at a time, sent on a service instance of its own, so the screen
// hears only the answer to its latest request, once: starting another request, dropping it
// or destroying the owner discards the answer still on its way.
class OwnRequest
{
public:
    explicit OwnRequest(QObject* owner) : m_owner(owner) {}
    ~OwnRequest() { drop(); }
    OwnRequest(const OwnRequest&) = delete;
    OwnRequest& operator=(const OwnRequest&) = delete;

    // A fresh service for one request; the caller sends on it at once. onAnswer gets the
    // service (its fields filled by the answer) and the completion event; onFailure runs on
    // the service's "HTTPError".
    template <class Service>
    Service* start(const QString& completion,
                   std::function<void(Service&, const Event&)> onAnswer,
                   std::function<void()> onFailure = {})
    {
        drop();
        auto* service = new Service(m_owner);
        m_service = service;
        service->addEventListener(
            completion,
            [this, service, onAnswer](const Event& e) {
                if (finish(service) && onAnswer)
                    onAnswer(*service, e);
            },
            service);
        service->addEventListener(
            RequestingService::HTTP_ERROR,
            [this, service, onFailure](const Event&) {
                if (finish(service) && onFailure)
                    onFailure();
            },
            service);
        return service;
    }

    bool pending() const { return !m_service.isNull(); }

    // Forgets the running request; its answer is never heard.
    void drop()
    {
        if (m_service)
            m_service->deleteLater();
        m_service = nullptr;
    }

private:
    // True once, for the running request's service; it is deleted after the handler.
    bool finish(RequestingService* service)
    {
        if (m_service != service)
            return false;
        m_service = nullptr;
        service->deleteLater();
        return true;
    }

    QObject* m_owner;
    QPointer<RequestingService> m_service;
};
