#pragma once

#include "foundation/event/EventDispatcher.h"

#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QFile;
class QNetworkReply;
class QNetworkRequest;

// Form fields of a request. Values are sent as text.
using FieldMap = QVariantMap;

struct HttpFailure
{
    HttpFailure(int status = 0, QString text = {}, QString detail = {})
        : status(status), text(std::move(text)), detail(std::move(detail))
    {
    }

    int status; // HTTP status code; 0 when no answer arrived
    QString text;
    QString detail; // the network error's name, such as "RemoteHostClosedError"
};

using AnswerHandler = std::function<void(const QByteArray& body)>;
using FailureHandler = std::function<void(const HttpFailure& failure)>;

// A running multipart upload; it reports "progress", "uploadCompleteData" and "ioError".
class HttpUpload : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    explicit HttpUpload(QObject* parent = nullptr) : QObject(parent) {}
    void abort();

private:
    friend class HttpUtil;
    QPointer<QNetworkReply> m_reply;
};

// The one way to the service's HTTP API: the request envelope, the plain GET, the upload
// and the decoding of answers.
class HttpUtil : public QObject
{
    Q_OBJECT
public:
    static HttpUtil* getInstance();

    // The one network manager; every request made through it is failed once no byte has
    // moved for transferTimeoutMs. Requests go out through get, postBody and startUpload,
    // never straight to it, so that every one passes the address check.
    QNetworkAccessManager* network() const;
    // "service/transfer_timeout_ms" (default 30000): how long a request may go without a
    // byte sent or received before it fails as a transport failure.
    static int transferTimeoutMs();

    // Base64 of "user:password" from the settings.
    static QString credential();

    // Whether the network layer may send a request again by itself when the connection closes
    // before any answer byte. Operations that are not idempotent go out once.
    enum class Delivery { MayResend, SendOnce };

    // Every request goes out through get, postBody or startUpload (and the calls below built
    // on them). An address that is not http(s) with a host sends nothing: its reply fails on
    // the next turn of the loop with ProtocolUnknownError, "only http and https addresses
    // are fetched".
    QNetworkReply* get(const QNetworkRequest& request);

    // POST with Basic authorization and the common fields. Exactly one handler runs, later,
    // on the event loop; none runs once the context is destroyed.
    QNetworkReply* sendHttpRequest(const QUrl& url, const FieldMap& fields, QObject* context,
                                   AnswerHandler onAnswer, FailureHandler onFailure,
                                   Delivery delivery = Delivery::MayResend);
    // SendOnce for the operations that are not idempotent (submits, payments, sign-up,
    // favourites, saves), judged by the address's path; MayResend for the rest.
    static Delivery deliveryFor(const QUrl& url);
    // POSTs body on request; SendOnce makes the network layer fail rather than resend it.
    QNetworkReply* postBody(QNetworkRequest request, const QByteArray& body, Delivery delivery);
    // Plain GET: fields as query parameters, no authorization, no common fields.
    QNetworkReply* getHttpRequest(const QUrl& url, const FieldMap& fields, QObject* context,
                                  AnswerHandler onAnswer, FailureHandler onFailure);
    // Multipart POST of a file under fileFieldName with the fields; Basic authorization,
    // no common fields. Owned by the caller (or by context when given).
    HttpUpload* uploadFileNew(const QUrl& url, const FieldMap& fields, const QString& filePath,
                              const QString& fileFieldName, QObject* context = nullptr);

    // Strict decoding: the whole text must be one JSON value. On failure an object with
    // rcode 0 and the decoder's message. The flag changes nothing.
    static QJsonValue responseJSON(const QByteArray& text, bool strict = true);

    // Device class code: "2" iOS, "3" QNX, Android "2" with the low video format, else "1".
    static QString getOS();

    // The fields that go out: the caller's with the common fields set over them.
    static FieldMap envelopeFields(const FieldMap& callerFields);
    // The form body of fields.
    static QByteArray formBody(const FieldMap& fields);

    // Largest answer read, in bytes ("service/max_answer_bytes", default 32 MiB).
    static qint64 maxAnswerBytes();

    // Writes "Http Request had an error: " and the status code (and the extra text).
    static void traceFailure(const HttpFailure& failure, const QString& extra = QString());

    // The pieces every request here is made of, for the chat module's requests too.
    // The address with the fields added as query parameters; unchanged without fields.
    static QUrl withQuery(const QUrl& url, const FieldMap& fields);
    // Writes "Send Request " and the address, then each field, secret values masked.
    static void traceRequest(const QUrl& url, const FieldMap& fields);
    // The traced form of a field's value: masked for a secret name, left out entirely while
    // a NamesOnlyTrace lives.
    static QString tracedValue(const QString& name, const QString& value);

    // While one lives, request traces name the fields but show none of their values: for
    // posts whose field names come from data (a payment provider's), where masking by name
    // cannot know which values are secret.
    class NamesOnlyTrace
    {
    public:
        NamesOnlyTrace() { ++s_depth; }
        ~NamesOnlyTrace() { --s_depth; }
        NamesOnlyTrace(const NamesOnlyTrace&) = delete;
        NamesOnlyTrace& operator=(const NamesOnlyTrace&) = delete;
        static bool active() { return s_depth > 0; }

    private:
        static inline int s_depth = 0;
    };
    // Runs exactly one handler when the reply ends (none once a given context is gone); an
    // answer over maxAnswerBytes is a failure.
    static QNetworkReply* watch(QNetworkReply* reply, QObject* context, AnswerHandler onAnswer,
                                FailureHandler onFailure);
    // Sends upload's multipart POST: one text part per field, then the opened file (owned by
    // the form from here) under fileFieldName with contentType; the header
    // "enctype: multipart/form-data" and the authorization value. The upload reports
    // "progress" while sending, then "uploadCompleteData" with the answer or "ioError".
    static void startUpload(HttpUpload* upload, const QUrl& url, const FieldMap& fields,
                            QFile* file, const QString& fileFieldName,
                            const QByteArray& contentType, const QByteArray& authorization);
    // "ioError" with text from upload, on the next turn of the event loop.
    static void failUpload(HttpUpload* upload, const QString& text);

private:
    HttpUtil();
    // The one place a request reaches the network manager, past the address check.
    QNetworkReply* issue(const QNetworkRequest& request, QNetworkAccessManager::Operation operation,
                         const std::function<QNetworkReply*(QNetworkAccessManager*)>& send);

    QNetworkAccessManager* m_network;
};
