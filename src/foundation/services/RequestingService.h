#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/util/HttpUtil.h"

#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrl>

// Base of the service objects that talk to the service's API: one request per call, the
// answer to the caller's handler, a transport failure as a plain "HTTPError".
class RequestingService : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString HTTP_ERROR = QStringLiteral("HTTPError");
    static inline const QString HTTP_PROCESSING = QStringLiteral("HTTPProcessing");

    explicit RequestingService(QObject* parent = nullptr) : QObject(parent) {}

    // True for an address on the service's own origin (scheme, host and port of
    // "service/domain") or listed in "service/trusted_hosts" (comma separated;
    // "scheme://host[:port]" is one origin, "host[:port]" that host over http or https, on
    // any port when none is given).
    static bool isTrustedAddress(const QUrl& url);

protected:
    using OnFailure = std::function<void(const HttpFailure&)>;
    // Whether a transport failure dispatches "HTTPError" after its trace line.
    enum class FailureReport
    {
        Dispatch,
        TraceOnly
    };

    // Posts through the envelope. On a transport failure the trace gets "Http Request had an
    // error: " and the status (with " >>" and the failure's text when describeFailure), then
    // onFailure runs (when given) and "HTTPError" is dispatched (unless TraceOnly).
    void post(const QUrl& url, const FieldMap& fields, AnswerHandler onAnswer,
              bool describeFailure = false, OnFailure onFailure = {},
              FailureReport report = FailureReport::Dispatch);

    // Posts to an address that came in data. The envelope (Basic authorization and the
    // common fields) goes only to a trusted address; any other http(s) address gets a plain
    // form post of the caller's fields alone. Other schemes are refused as a failure.
    void postToAddress(const QUrl& url, const FieldMap& fields, AnswerHandler onAnswer);

    // A plain form POST of fields alone to an http(s) address that is not trusted: no
    // authorization, no common fields; secret values masked in the trace; the answer
    // size-capped; redirects followed as redirects allows.
    void postForeign(const QUrl& url, const FieldMap& fields, AnswerHandler onAnswer,
                     QNetworkRequest::RedirectPolicy redirects,
                     FailureReport report = FailureReport::Dispatch);

    // The handler of an operation whose completion carries the decoded answer: the answer
    // traced (under operation when given), then an HttpUtilEvent of type completion.
    AnswerHandler carrying(const QString& completion, const QString& operation = QString());

    // Writes an answer's raw text to the trace with secret values masked.
    static void traceAnswer(const QByteArray& body, const QString& operation = QString());

    // Dispatches a plain event of this type.
    void dispatchPlain(const QString& type);

private:
    void failed(const HttpFailure& failure, bool describeFailure, FailureReport report);
};
