#include "foundation/util/HttpUtil.h"
#include "foundation/util/SendOnceBody.h"

#include "foundation/user/UserActivity.h"
#include "foundation/event/FileEvents.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/platform/Platform.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/GeolocationServices.h"
#include "foundation/services/Settings.h"
#include "foundation/util/ScreenUtil.h"
#include "foundation/util/Trace.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

namespace {

// Whether the text, without the white space JSON allows around it, has the shape of one
// string, number, true, false or null (a string's content is left to the decoder).
bool isLoneScalar(QByteArrayView text)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.isEmpty() && space(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && space(text.back()))
        text.chop(1);
    if (text == "true" || text == "false" || text == "null")
        return true;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return true;
    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < n && text[i] == '-')
        ++i;
    if (i < n && text[i] == '0')
        ++i;
    else if (digits() == 0)
        return false;
    if (i < n && text[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

// A coordinate as a plain decimal number (never in exponent form, so 1e-05 goes as 0.00001).
QString numberText(double v)
{
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// What an address that is not http(s) with a host gets in place of a request: nothing is
// sent, and the reply fails on the next turn of the loop as an unknown protocol.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(const QNetworkRequest& request, QNetworkAccessManager::Operation operation,
                 QObject* parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setError(ProtocolUnknownError, QStringLiteral("only http and https addresses are fetched"));
        QMetaObject::invokeMethod(this, [this] {
            setFinished(true);
            Q_EMIT errorOccurred(error());
            Q_EMIT finished();
        }, Qt::QueuedConnection);
    }
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

// Addresses from data may name any scheme; only http and https go out, so no request reads
// a local file, a resource or another handler.
bool fetchable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QByteArray authorizationValue()
{
    return QByteArrayLiteral("Basic ") + HttpUtil::credential().toLatin1();
}

} // namespace

HttpUtil::HttpUtil() : m_network(new QNetworkAccessManager(this)) {}

QNetworkAccessManager* HttpUtil::network() const
{
    // Read per request, so a changed setting holds from the next request on.
    m_network->setTransferTimeout(transferTimeoutMs());
    return m_network;
}

int HttpUtil::transferTimeoutMs()
{
    bool ok = false;
    const int v = Settings::instance().value(QStringLiteral("service/transfer_timeout_ms")).toInt(&ok);
    return ok && v > 0 ? v : 30000;
}

HttpUtil* HttpUtil::getInstance()
{
    static HttpUtil* instance = new HttpUtil;
    return instance;
}

QString HttpUtil::credential()
{
    const Settings& s = Settings::instance();
    const QString user = s.value(QStringLiteral("service/basic_user"), QStringLiteral("kavro"));
    const QString pass = s.value(QStringLiteral("service/basic_password"));
    return QString::fromLatin1((user + QLatin1Char(':') + pass).toUtf8().toBase64());
}

qint64 HttpUtil::maxAnswerBytes()
{
    bool ok = false;
    const qint64 v = Settings::instance().value(QStringLiteral("service/max_answer_bytes")).toLongLong(&ok);
    return ok && v > 0 ? v : qint64(32) * 1024 * 1024;
}

QString HttpUtil::getOS()
{
    const QString v = Platform::versionText();
    if (v.contains(QLatin1String("IOS")))
        return QStringLiteral("2");
    if (v.contains(QLatin1String("QNX")))
        return QStringLiteral("3");
    if (v.contains(QLatin1String("AND")))
        return UserActivity::getInstance()->getLowPower() == 1 ? QStringLiteral("2") : QStringLiteral("1");
    return QStringLiteral("1");
}

FieldMap HttpUtil::envelopeFields(const FieldMap& callerFields)
{
    FieldMap f = callerFields;
    if (const AppsPtr apps = AppsServices::getInstance()->apps) {
        f.insert(QStringLiteral("apps_id"), apps->apps_id);
        f.insert(QStringLiteral("version"), apps->version.value());
        f.insert(QStringLiteral("mobile_id"), apps->mobile_id);
    }
    f.insert(QStringLiteral("device_id"), getOS());
    ScreenUtil* screen = ScreenUtil::getInstance();
    f.insert(QStringLiteral("screen_size"),
             QString(QString::number(screen->width.value()) + QLatin1Char('x') + QString::number(screen->height.value())));
    GeolocationServices* geo = GeolocationServices::getInstance();
    f.insert(QStringLiteral("latitude"), numberText(geo->latitude));
    f.insert(QStringLiteral("longitude"), numberText(geo->longitude));
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    f.insert(QStringLiteral("customer_id"), customer ? customer->customer_id.value().toString() : QStringLiteral("-2"));
    const QString lang = LanguageManager::instance().getLanguage().value;
    f.insert(QStringLiteral("lang"), lang.isEmpty() ? QStringLiteral("en_US") : lang);
    return f;
}

QByteArray HttpUtil::formBody(const FieldMap& fields)
{
    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // A list gives the field once per value ("ids[]=1&ids[]=2").
        const QStringList values = it.value().typeId() == QMetaType::QStringList
                                       ? it.value().toStringList()
                                       : QStringList{it.value().toString()};
        for (const QString& value : values) {
            if (!body.isEmpty())
                body += '&';
            body += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(value);
        }
    }
    return body;
}

QUrl HttpUtil::withQuery(const QUrl& url, const FieldMap& fields)
{
    if (fields.isEmpty())
        return url;
    QUrl target = url;
    QUrlQuery query(target);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(it.key())),
                           QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString())));
    target.setQuery(query);
    return target;
}

void HttpUtil::traceRequest(const QUrl& url, const FieldMap& fields)
{
    qCInfo(lcTrace).noquote() << QStringLiteral("Send Request ") + url.toString(QUrl::RemoveUserInfo);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        qCInfo(lcTrace).noquote() << QStringLiteral("> ") + it.key() + QLatin1Char(':') +
                                         tracedValue(it.key(), it.value().toString());
    }
}

QString HttpUtil::tracedValue(const QString& name, const QString& value)
{
    if (NamesOnlyTrace::active())
        return QStringLiteral("(not traced)");
    return Trace::isSecretName(name) ? Trace::mask(value) : value;
}

void HttpUtil::traceFailure(const HttpFailure& failure, const QString& extra)
{
    qCWarning(lcTrace).noquote() << QStringLiteral("Http Request had an error: ") +
                                        QString::number(failure.status) + extra;
}

QNetworkReply* HttpUtil::watch(QNetworkReply* reply, QObject* context, AnswerHandler onAnswer,
                               FailureHandler onFailure)
{
    QPointer<QObject> ctx(context);
    const bool hasContext = context != nullptr;
    const qint64 cap = maxAnswerBytes();
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap, tooLarge](qint64 received, qint64 total) {
        if (received > cap || total > cap) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, reply, [=]() {
        reply->deleteLater();
        if (hasContext && ctx.isNull())
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString detail = QString::fromLatin1(
            QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
        if (*tooLarge) {
            if (onFailure)
                onFailure({status, QStringLiteral("answer larger than %1 bytes").arg(cap),
                           QStringLiteral("AnswerTooLarge")});
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            if (onFailure)
                onFailure({status, reply->errorString(), detail});
            return;
        }
        const QByteArray body = reply->readAll();
        if (onAnswer)
            onAnswer(body);
    });
    return reply;
}

HttpUtil::Delivery HttpUtil::deliveryFor(const QUrl& url)
{
    // A second arrival of any of these is a second charge, account, mail, entry or vote.
    static const QStringList once{
        QStringLiteral("customer/signup"),         QStringLiteral("customer/forget_password"),
        QStringLiteral("customer/subscribe"),      QStringLiteral("customer/unsubscribe"),
        QStringLiteral("customer/save_payment_method"), QStringLiteral("package/submit_package"),
        QStringLiteral("customer/add_mygroups"),   QStringLiteral("customer/remove_mygroups"),
        QStringLiteral("product/fav_save"),        QStringLiteral("product/fav_remove"),
        QStringLiteral("product/comment_save"),    QStringLiteral("product/like_save"),
        QStringLiteral("channel/add_favorite"),    QStringLiteral("channel/remove_favorite"),
        QStringLiteral("services/form_submit"),    QStringLiteral("survey/survey_save"),
        QStringLiteral("schedule/record"),         QStringLiteral("army/save_reference_code"),
        QStringLiteral("army/register_referer_user"), QStringLiteral("referral/save_reference_code"),
        QStringLiteral("referral/register_referer_user")};
    const QString path = url.path();
    for (const QString& op : once) {
        if (path.endsWith(op) && (path.size() == op.size() || path.at(path.size() - op.size() - 1) == u'/'))
            return Delivery::SendOnce;
    }
    return Delivery::MayResend;
}

QNetworkReply* HttpUtil::issue(const QNetworkRequest& request, QNetworkAccessManager::Operation operation,
                               const std::function<QNetworkReply*(QNetworkAccessManager*)>& send)
{
    if (fetchable(request.url()))
        return send(network());
    qCWarning(lcTrace).noquote() << QStringLiteral("Refused request address of scheme ") +
                                        request.url().scheme().left(20);
    return new RefusedReply(request, operation, m_network);
}

QNetworkReply* HttpUtil::get(const QNetworkRequest& request)
{
    return issue(request, QNetworkAccessManager::GetOperation,
                 [&](QNetworkAccessManager* n) { return n->get(request); });
}

QNetworkReply* HttpUtil::postBody(QNetworkRequest request, const QByteArray& body, Delivery delivery)
{
    if (delivery == Delivery::MayResend)
        return issue(request, QNetworkAccessManager::PostOperation,
                     [&](QNetworkAccessManager* n) { return n->post(request, body); });
    // Read straight from a body that cannot rewind, so a resend fails instead of going out.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* device = new SendOnceBody(body);
    QNetworkReply* reply = issue(request, QNetworkAccessManager::PostOperation,
                                 [&](QNetworkAccessManager* n) { return n->post(request, device); });
    device->setParent(reply);
    return reply;
}

QNetworkReply* HttpUtil::sendHttpRequest(const QUrl& url, const FieldMap& fields, QObject* context,
                                         AnswerHandler onAnswer, FailureHandler onFailure,
                                         Delivery delivery)
{
    const FieldMap all = envelopeFields(fields);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorizationValue());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Credentials never follow a redirect to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = postBody(request, formBody(all), delivery);
    traceRequest(url, all);
    return watch(reply, context, std::move(onAnswer), std::move(onFailure));
}

QNetworkReply* HttpUtil::getHttpRequest(const QUrl& url, const FieldMap& fields, QObject* context,
                                        AnswerHandler onAnswer, FailureHandler onFailure)
{
    const QUrl target = withQuery(url, fields);
    QNetworkReply* reply = get(QNetworkRequest(target));
    // The query is traced field by field, so secret values stay masked.
    traceRequest(target.adjusted(QUrl::RemoveQuery), fields);
    return watch(reply, context, std::move(onAnswer), std::move(onFailure));
}

void HttpUpload::abort()
{
    if (m_reply)
        m_reply->abort();
}

HttpUpload* HttpUtil::uploadFileNew(const QUrl& url, const FieldMap& fields, const QString& filePath,
                                    const QString& fileFieldName, QObject* context)
{
    auto* upload = new HttpUpload(context);
    QFileInfo info(filePath);
    qCInfo(lcTrace).noquote() << QStringLiteral("uploading:") + QUrl::fromLocalFile(info.absoluteFilePath()).toString() +
                                     QStringLiteral("; path:") + filePath + QStringLiteral("; size:") +
                                     QString::number(info.size());
    auto* file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString text = file->errorString();
        delete file;
        failUpload(upload, text);
        return upload;
    }
    startUpload(upload, url, fields, file, fileFieldName, QByteArrayLiteral("application/octet-stream"),
                authorizationValue());
    return upload;
}

void HttpUtil::failUpload(HttpUpload* upload, const QString& text)
{
    QPointer<HttpUpload> guard(upload);
    QTimer::singleShot(0, upload, [guard, text]() {
        if (guard)
            guard->dispatchEvent(IOErrorEvent(text));
    });
}

void HttpUtil::startUpload(HttpUpload* upload, const QUrl& url, const FieldMap& fields, QFile* file,
                           const QString& fileFieldName, const QByteArray& contentType,
                           const QByteArray& authorization)
{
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
                           .arg(fileFieldName, QFileInfo(file->fileName()).fileName()));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // An upload is never sent twice: the file goes out through a body that cannot rewind.
    auto* body = new SendOnceBody(file, multi);
    filePart.setBodyDevice(body);
    multi->append(filePart);

    QNetworkRequest request(url);
    request.setRawHeader("enctype", "multipart/form-data");
    request.setRawHeader("Authorization", authorization);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = getInstance()->issue(
        request, QNetworkAccessManager::PostOperation,
        [&](QNetworkAccessManager* n) { return n->post(request, multi); });
    multi->setParent(reply);
    upload->m_reply = reply;
    QPointer<HttpUpload> guard(upload);
    connect(reply, &QNetworkReply::uploadProgress, upload, [guard](qint64 sent, qint64 total) {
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
}

QJsonValue HttpUtil::responseJSON(const QByteArray& text, bool strict)
{
    Q_UNUSED(strict);
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error == QJsonParseError::NoError) {
        if (doc.isObject())
            return doc.object();
        return doc.array();
    }
    // A lone scalar: parse it inside an array. Only a text shaped like one is copied for
    // that, so a large answer that is not JSON at all is not copied a second time.
    if (isLoneScalar(text)) {
        QJsonParseError err2;
        const QJsonDocument wrapped =
            QJsonDocument::fromJson(QByteArrayLiteral("[") + text + QByteArrayLiteral("]"), &err2);
        if (err2.error == QJsonParseError::NoError && wrapped.array().size() == 1)
            return wrapped.array().first();
    }
    QJsonObject failure;
    failure.insert(QStringLiteral("rcode"), 0);
    failure.insert(QStringLiteral("message"), err.errorString().isEmpty() ? QStringLiteral("invalid JSON") : err.errorString());
    return failure;
}
