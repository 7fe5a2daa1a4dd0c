#include "chat/utils/HttpUtil.h"

#include "chat/utils/FileUpload.h"
#include "event/FileEvents.h"
#include "services/Settings.h"
#include "util/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

namespace chat {

namespace {

QNetworkAccessManager* network()
{
    return ::HttpUtil::getInstance()->network();
}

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

void HttpUtil::traceRequest(const QUrl& url, const FieldMap& fields)
{
    qCInfo(lcTrace).noquote() << QStringLiteral("Send Request ") + url.toString();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString value = it.value().toString();
        qCInfo(lcTrace).noquote() << QStringLiteral("> ") + it.key() + QLatin1Char(':') +
                                         (Trace::isSecretName(it.key()) ? Trace::mask(value)
                                                                        : value);
    }
}

void HttpUtil::watch(QNetworkReply* reply, QObject* context, AnswerHandler onAnswer,
                     FailureHandler onFailure)
{
    QPointer<QObject> ctx(context);
    const bool hasContext = context != nullptr;
    const qint64 cap = ::HttpUtil::maxAnswerBytes();
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, cap, tooLarge](qint64 received, qint64 total) {
                         if (received > cap || total > cap) {
                             *tooLarge = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply, [=]() {
        reply->deleteLater();
        if (hasContext && ctx.isNull())
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (*tooLarge) {
            if (onFailure)
                onFailure({status, QStringLiteral("answer larger than %1 bytes").arg(cap)});
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            if (onFailure)
                onFailure({status, reply->errorString()});
            return;
        }
        if (onAnswer)
            onAnswer(reply->readAll());
    });
}

QNetworkReply* HttpUtil::send(const HttpRequest& request, FieldMap& fields, bool post)
{
    fields.insert(QStringLiteral("lang"), LANG);
    QNetworkReply* reply = nullptr;
    if (post) {
        QNetworkRequest r = baseRequest(request.url);
        r.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = network()->post(r, ::HttpUtil::formBody(fields));
    } else {
        QUrl target = request.url;
        QUrlQuery query(target);
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(it.key())),
                               QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString())));
        target.setQuery(query);
        reply = network()->get(baseRequest(target));
    }
    // The address as the caller set it: the field values follow, masked where secret.
    traceRequest(request.url, fields);
    watch(reply, request.context, request.onResult, request.onFault);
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
    QPointer<FileUpload> guard(upload);
    auto* file = new QFile(filePath);
    if (!info.isFile() || !file->open(QIODevice::ReadOnly)) {
        const QString text =
            info.isFile() ? file->errorString() : QStringLiteral("no such file: ") + filePath;
        delete file;
        QTimer::singleShot(0, upload, [guard, text]() {
            if (guard)
                guard->dispatchEvent(IOErrorEvent(text));
        });
        return upload;
    }

    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(it.key()));
        part.setBody(it.value().toString().toUtf8());
        multi->append(part);
    }
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                           .arg(fileFieldName, info.fileName()));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader,
                       QMimeDatabase().mimeTypeForFile(info).name().toLatin1());
    filePart.setBodyDevice(file);
    file->setParent(multi);
    multi->append(filePart);

    QNetworkRequest request = baseRequest(url);
    request.setRawHeader("enctype", "multipart/form-data");
    request.setRawHeader("Authorization", QByteArrayLiteral("Basic ") + credential().toLatin1());
    QNetworkReply* reply = network()->post(request, multi);
    multi->setParent(reply);
    upload->m_reply = reply;
    QObject::connect(reply, &QNetworkReply::uploadProgress, upload,
                     [guard](qint64 sent, qint64 total) {
                         if (guard && total > 0)
                             guard->dispatchEvent(ProgressEvent(sent, total));
                     });
    watch(
        reply, upload,
        [guard](const QByteArray& body) {
            if (guard)
                guard->dispatchEvent(DataEvent(body));
        },
        [guard](const HttpFailure& f) {
            if (guard)
                guard->dispatchEvent(IOErrorEvent(f.text, f.status));
        });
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
