/*
 * Ties each pair of listeners to a generation number, so that only the latest request can reach
 * its callbacks, and at most one of them once.
 */
#include "client/info/InfoRequest.h"

#include "foundation/event/HttpUtilEvent.h"

void InfoRequest::cancel()
{
    ++m_generation;
    finish();
}

void InfoRequest::finish()
{
    // Deleted later: this may run inside the service's own dispatch.
    if (m_service)
        m_service->deleteLater();
    m_service = nullptr;
}

void InfoRequest::begin(RequestingService* service, const QString& completion, Answer onAnswer,
                        Failure onFailure)
{
    cancel();
    m_service = service;
    // Taken after cancel() has raised the counter: if that made it 1, the first answer or error
    // raises it to 2 and later events are ignored.
    const quint64 generation = m_generation;
    service->addEventListener(
        completion,
        [this, generation, onAnswer](const Event& e) {
            if (generation != m_generation)
                return;
            const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
            const QJsonValue response = answer ? answer->response : QJsonValue();
            // Runs before the callback, so that a new request started inside it is not cancelled.
            cancel();
            if (onAnswer)
                onAnswer(response);
        },
        this);
    service->addEventListener(
        RequestingService::HTTP_ERROR,
        [this, generation, onFailure](const Event&) {
            if (generation != m_generation)
                return;
            cancel();
            if (onFailure)
                onFailure();
        },
        this);
}
