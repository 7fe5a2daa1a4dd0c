/*
 * Sends form posts for the service classes and turns the outcome into a handler call or an event.
 * postToAddress asks isTrustedAddress which way an address goes: post hands it to HttpUtil's
 * sendHttpRequest, while postForeign builds a bare request from the caller's fields. A handler
 * made by carrying traces the answer and dispatches it decoded. Failures of both ways meet in
 * failed, which writes the trace line before it dispatches HTTPError.
 */
#include "foundation/services/RequestingService.h"

#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Fills in the port a URL leaves out, so that an https address without a port equals the same
// address with :443. A scheme other than https gives 80, which does no harm because sameOrigin
// compares the schemes as well.
int defaultPort(const QUrl& url)
{
    return url.scheme() == QLatin1String("https") ? 443 : 80;
}

bool isWebScheme(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

} // namespace

bool RequestingService::isTrustedAddress(const QUrl& url)
{
    // Relative and hostless addresses drop out here, so an empty host can never match a setting
    // that also parses to an empty host.
    if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty())
        return false;
    const auto sameOrigin = [](const QUrl& a, const QUrl& b) {
        return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
               a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
               a.port(defaultPort(a)) == b.port(defaultPort(b));
    };

    // The built-in DOMAIN_PATH counts only when the setting is empty. When both are empty, the
    // host list alone decides.
    QString domain = Config::domainSetting();
    if (domain.isEmpty())
        domain = Config::DOMAIN_PATH;
    if (!domain.isEmpty() && sameOrigin(url, QUrl(domain)))
        return true;

    // "scheme://host[:port]" is one origin; "host[:port]" that host over http or https.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    // Read anew on each call, so a changed setting applies to the next request. Runs of commas and
    // white space separate entries, and empty pieces are dropped.
    const QStringList entries = Settings::instance()
                                    .value(QStringLiteral("service/trusted_hosts"))
                                    .split(separators, Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        if (entry.contains(QLatin1String("://"))) {
            if (sameOrigin(url, QUrl(entry)))
                return true;
            // An entry with a scheme is never tried as a bare host, so listing an https origin
            // does not admit the same host over http.
            continue;
        }
        // The leading slashes make QUrl read the entry as host and port; without them "host:8080"
        // would parse with "host" as its scheme.
        const QUrl listed(QStringLiteral("//") + entry);
        if (listed.host().isEmpty() || listed.host().compare(url.host(), Qt::CaseInsensitive) != 0)
            continue;
        // port() is -1 when the entry names none. An entry ending in :443 matches an https URL
        // without a port, but not an http one, whose port counts as 80.
        if (listed.port() == -1 || listed.port() == url.port(defaultPort(url)))
            return true;
    }
    return false;
}

void RequestingService::post(const QUrl& url, const FieldMap& fields, AnswerHandler onAnswer,
                             bool describeFailure, OnFailure onFailure, FailureReport report)
{
    HttpUtil::getInstance()->sendHttpRequest(
        url, fields, this, std::move(onAnswer),
        [this, describeFailure, onFailure, report](const HttpFailure& f) {
            // Runs before failed, so whatever the caller resets here is settled by the time
            // listeners receive HTTPError. An empty std::function would throw if called, hence the
            // test.
            if (onFailure)
                onFailure(f);
            failed(f, describeFailure, report);
        },
        HttpUtil::deliveryFor(url));
}

void RequestingService::postToAddress(const QUrl& url, const FieldMap& fields,
                                      AnswerHandler onAnswer)
{
    if (isTrustedAddress(url)) {
        post(url, fields, std::move(onAnswer));
        return;
    }
    // The first test also fails for ordinary web addresses that are merely not listed, so the form
    // of the address is checked again to tell those from ones to refuse.
    if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty()) {
        qCWarning(lcTrace).noquote()
            << QStringLiteral("Refused request to an address that is not http(s): ") +
                   url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
        // Reported after the call returns, as a real failure would be.
        QTimer::singleShot(0, this, [this]() {
            // Status 0 stands for no HTTP answer, as nothing was sent. With this as the timer's
            // context, the report is dropped if the service is destroyed first.
            failed(HttpFailure{0, QStringLiteral("refused address")}, false,
                   FailureReport::Dispatch);
        });
        return;
    }
    // A redirect to another origin ends as a failure instead of carrying the request on to a
    // further host.
    postForeign(url, fields, std::move(onAnswer), QNetworkRequest::SameOriginRedirectPolicy);
}

void RequestingService::postForeign(const QUrl& url, const FieldMap& fields, AnswerHandler onAnswer,
                                    QNetworkRequest::RedirectPolicy redirects, FailureReport report)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirects);
    // Posts to addresses from data are submits (forms, payment providers): sent once.
    QNetworkReply* reply = HttpUtil::getInstance()->postBody(request, HttpUtil::formBody(fields),
                                                             HttpUtil::Delivery::SendOnce);
    qCInfo(lcTrace).noquote() << QStringLiteral("Send Request ") +
                                     url.toString(QUrl::RemoveUserInfo) +
                                     QStringLiteral(" (without the service's authorization)");
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        qCInfo(lcTrace).noquote() << QStringLiteral("> ") + it.key() + QLatin1Char(':') +
                                         HttpUtil::tracedValue(it.key(), it.value().toString());
    }

    const qint64 cap = HttpUtil::maxAnswerBytes();
    // Shared by the two lambdas below, which outlive this call.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, cap, tooLarge](qint64 received, qint64 total) {
                // total is the announced length, or -1 when unknown, so an oversized answer can be
                // stopped early by its header or later by the bytes received.
                if (received > cap || total > cap) {
                    *tooLarge = true;
                    // abort can emit finished at once, so the flag has to be set before it.
                    reply->abort();
                }
            });
    // The reply, not the service, is the context of the connections: finished still runs after the
    // service is gone and frees the reply, and the null pointer then keeps onAnswer from being
    // called.
    QPointer<RequestingService> self(this);
    connect(reply, &QNetworkReply::finished, reply,
            [self, reply, tooLarge, report, onAnswer = std::move(onAnswer)]() {
                reply->deleteLater();
                if (!self)
                    return;
                const int status =
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                // Qt reports HTTP error statuses such as 404 as errors too, so their bodies never
                // reach onAnswer. The status is 0 if no response header arrived.
                if (*tooLarge || reply->error() != QNetworkReply::NoError) {
                    self->failed(HttpFailure{status, reply->errorString()}, false, report);
                    return;
                }
                onAnswer(reply->readAll());
            });
}

void RequestingService::failed(const HttpFailure& failure, bool describeFailure,
                               FailureReport report)
{
    // With describeFailure and the text "timeout", the trace receives " >>timeout"; otherwise it
    // receives an empty string.
    HttpUtil::traceFailure(failure, describeFailure ? QString(QStringLiteral(" >>") + failure.text)
                                                    : QString());
    if (report == FailureReport::Dispatch)
        dispatchPlain(HTTP_ERROR);
}

AnswerHandler RequestingService::carrying(const QString& completion, const QString& operation)
{
    // The handler holds a bare this, so it may run only while the service lives; postForeign
    // checks that before calling it.
    return [this, completion, operation](const QByteArray& body) {
        traceAnswer(body, operation);
        dispatchEvent(HttpUtilEvent(completion, HttpUtil::responseJSON(body)));
    };
}

void RequestingService::traceAnswer(const QByteArray& body, const QString& operation)
{
    Trace::traceAnswer(body, operation);
}

void RequestingService::dispatchPlain(const QString& type)
{
    dispatchEvent(Event(type));
}
