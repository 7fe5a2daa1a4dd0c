#pragma once

#include "foundation/util/HttpUtil.h"

#include <QJsonObject>
#include <QUrl>
#include <optional>

class QNetworkReply;

namespace chat {

class FileUpload;

// One request to the chat API: its address and its two handlers. Exactly one handler runs,
// later, on the event loop; none runs once the context (when given) is destroyed.
struct HttpRequest
{
    QUrl url;
    QObject* context = nullptr;
    AnswerHandler onResult;
    FailureHandler onFault;
};

// Requests to the chat server's HTTP API. Unlike the service's request envelope these carry
// only "lang" beside the caller's fields, and no authorization but on uploads.
class HttpUtil
{
public:
    // GET with the fields as the query. "lang" is set to "en-US" in the caller's map.
    static QNetworkReply* sendHttpRequest(const HttpRequest& request, FieldMap& fields);
    static QNetworkReply* sendHttpRequest(const HttpRequest& request, const FieldMap& fields = {});
    // POST with the fields form-encoded in the body; "lang" as above.
    static QNetworkReply* postHTTPRequest(const HttpRequest& request, FieldMap& fields);
    static QNetworkReply* postHTTPRequest(const HttpRequest& request, const FieldMap& fields = {});

    // Multipart POST of one file under fileFieldName, with the fields, the header
    // "enctype: multipart/form-data" and Basic authorization from the chat settings.
    static FileUpload* uploadFileNew(const QUrl& url, const FieldMap& fields,
                                     const QString& filePath, const QString& fileFieldName,
                                     QObject* context = nullptr);

    // Base64 of "chat/basic_user" ":" "chat/basic_password".
    static QString credential();

    // The answer as a JSON object; none when the text is not one strict JSON object.
    // The flag changes nothing.
    static std::optional<QJsonObject> responseJSON(const QByteArray& text, bool flag = false);

    static inline const QString LANG = QStringLiteral("en-US");

private:
    static QNetworkReply* send(const HttpRequest& request, FieldMap& fields, bool post);
};

} // namespace chat
