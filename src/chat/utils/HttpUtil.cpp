#include "chat/utils/HttpUtil.h"

#include "chat/utils/FileUpload.h"
#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QNetworkReply>

namespace chat {

namespace {

QNetworkRequest baseRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    // Nothing the client sends follows a redirect to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

} // namespace

QString HttpUtil::credential()
{
    const Settings& s = Settings::instance();
    const QString pair = s.value(QStringLiteral("chat/basic_user")) + QLatin1Char(':') +
                         s.value(QStringLiteral("chat/basic_password"));
    return QString::fromLatin1(pair.toUtf8().toBase64());
}

QNetworkReply* HttpUtil::send(const HttpRequest& request, FieldMap& fields, bool post)
{
    fields.insert(QStringLiteral("lang"), LANG);
    QNetworkReply* reply = nullptr;
    if (post) {
        QNetworkRequest r = baseRequest(request.url);
        r.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = ::HttpUtil::getInstance()->postBody(r, ::HttpUtil::formBody(fields),
                                                    ::HttpUtil::deliveryFor(request.url));
    } else {
        reply = ::HttpUtil::getInstance()->get(baseRequest(::HttpUtil::withQuery(request.url, fields)));
    }
    // The address as the caller set it: the field values follow, masked where secret.
    ::HttpUtil::traceRequest(request.url, fields);
    ::HttpUtil::watch(reply, request.context, request.onResult, request.onFault);
    return reply;
}

QNetworkReply* HttpUtil::sendHttpRequest(const HttpRequest& request, FieldMap& fields)
{
    return send(request, fields, false);
}

QNetworkReply* HttpUtil::sendHttpRequest(const HttpRequest& request, const FieldMap& fields)
{
    FieldMap copy = fields;
    return send(request, copy, false);
}

QNetworkReply* HttpUtil::postHTTPRequest(const HttpRequest& request, FieldMap& fields)
{
    return send(request, fields, true);
}

QNetworkReply* HttpUtil::postHTTPRequest(const HttpRequest& request, const FieldMap& fields)
{
    FieldMap copy = fields;
    return send(request, copy, true);
}

FileUpload* HttpUtil::uploadFileNew(const QUrl& url, const FieldMap& fields,
                                    const QString& filePath, const QString& fileFieldName,
                                    QObject* context)
{
    auto* upload = new FileUpload(context);
    const QFileInfo info(filePath);
    qCInfo(lcTrace).noquote() << QStringLiteral("uploading:") +
                                     QUrl::fromLocalFile(info.absoluteFilePath()).toString() +
                                     QStringLiteral("; path:") +
                                     QDir::toNativeSeparators(filePath) +
                                     QStringLiteral("; size:") + QString::number(info.size());
    auto* file = new QFile(filePath);
    if (!info.isFile() || !file->open(QIODevice::ReadOnly)) {
        const QString text =
            info.isFile() ? file->errorString() : QStringLiteral("no such file: ") + filePath;
        delete file;
        ::HttpUtil::failUpload(upload, text);
        return upload;
    }
    ::HttpUtil::startUpload(upload, url, fields, file, fileFieldName,
                            QMimeDatabase().mimeTypeForFile(info).name().toLatin1(),
                            QByteArrayLiteral("Basic ") + credential().toLatin1());
    return upload;
}

std::optional<QJsonObject> HttpUtil::responseJSON(const QByteArray& text, bool flag)
{
    Q_UNUSED(flag);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace chat
