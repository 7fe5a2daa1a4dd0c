/*
 * Turns each HTTP request into a StandinRequest, records it and answers it by the first rule that
 * fits. handleRequest drives this: it parses the body into fields, applies the behaviour set for
 * the path, checks authorization, then tries set answers, the chat API, media and thumbnails,
 * paged lists, searches and fixture files, in that order. The helpers signal "not mine" with an
 * empty result, which hands the request to the next rule. JSON from files has its "@name@" markers
 * filled in on the way out, while set answers go out as given. Recorded requests, sequence
 * positions and answered polls carry over from one request to the next.
 */
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QImage>
#include <QPainter>
#include <QMimeDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

StandinServer::StandinServer(const QString& fixturesDir, QObject* parent)
    : QAbstractHttpServer(parent), m_fixtures(fixturesDir)
{
}

quint16 StandinServer::start(quint16 port)
{
    // With port 0 the system picks the port, so the value returned by listen is kept and not the
    // one asked for.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

QString StandinServer::baseUrl() const
{
    // Holds the real port only after start has succeeded; before that the address ends in ":0".
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void StandinServer::setCredentials(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

void StandinServer::setAnswer(const QString& path, const QByteArray& body, int status,
                              const QByteArray& contentType)
{
    // Replaces whatever was set for the path, and the count of 0 makes the answer start from its
    // beginning.
    m_answers.insert(path, Answer{{body}, status, contentType, 0});
}

void StandinServer::setAnswerSequence(const QString& path, const QList<QByteArray>& bodies)
{
    // The position is advanced in handleRequest. An empty list is answered with an empty body and
    // status 200.
    m_answers.insert(path, Answer{bodies, 200, QByteArrayLiteral("application/json"), 0});
}

void StandinServer::setAnswersByField(const QString& path, const QString& field,
                                      const QHash<QString, QByteArray>& bodies)
{
    // These are looked up before the plain answers of the same path. With bodies for "0" and "1"
    // only, a request with "2" goes on to m_answers and then to the files.
    m_byField.insert(path, {field, bodies});
}

void StandinServer::clearAnswers()
{
    // Behaviours, recorded requests and answered polls stay.
    m_answers.clear();
    m_byField.clear();
}

void StandinServer::setBehaviour(const QString& path, const StandinBehaviour& behaviour)
{
    m_behaviours.insert(path, behaviour);
}

void StandinServer::clearBehaviours()
{
    m_behaviours.clear();
}

QList<StandinRequest> StandinServer::requestsTo(const QString& path) const
{
    QList<StandinRequest> out;
    for (const auto& r : m_requests) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

StandinRequest StandinServer::lastRequestTo(const QString& path) const
{
    // Searched from the end, as requests are appended in order of arrival.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    // An empty path in the result tells that there was no such request.
    return {};
}

QString StandinServer::mediaFile(const QString& path) const
{
    if (m_media.isEmpty() || !path.startsWith(QLatin1String("/media/")) || path.contains(QLatin1String("..")))
        return QString();
    // Skipping 6 characters drops "/media" but keeps the slash: "/media/a/b.ts" becomes the media
    // folder plus "/a/b.ts".
    const QString file = m_media + path.mid(6);
    return QFileInfo(file).isFile() ? file : QString();
}

namespace {
bool isThumbnailScript(const QString& path)
{
    return path == QLatin1String("/media/thumbnail") || path == QLatin1String("/media/thumbnail.php");
}

// The picture name of a thumbnail request, empty unless it is a plain file name.
QString thumbnailName(const StandinRequest& r)
{
    // The first character may not be a dot and a slash is not allowed at all, so "film-1.png"
    // passes while ".png" and "a/b" do not.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]*$"));
    const QString id = r.query.queryItemValue(QStringLiteral("id"));
    return isThumbnailScript(r.path) && plainName.match(id).hasMatch() ? id : QString();
}
} // namespace

QString StandinServer::thumbnailFile(const StandinRequest& r) const
{
    const QString id = thumbnailName(r);
    if (id.isEmpty())
        return {};
    const QStringList roots{m_media, m_fixtures.isEmpty() ? QString() : QString(m_fixtures + QStringLiteral("/media"))};
    for (const QString& root : roots) {
        // An unset folder is an empty root, which would make this an absolute "/thumbnail/..."
        // path; the test below keeps that from matching.
        const QString file = root + QStringLiteral("/thumbnail/") + id;
        if (!root.isEmpty() && QFileInfo(file).isFile())
            return file;
    }
    return {};
}

QByteArray StandinServer::madeThumbnail(const StandinRequest& r) const
{
    const QString id = thumbnailName(r);
    if (id.isEmpty())
        return {};
    // The last "w" wins, as a script reading its query would take it.
    const QStringList widths = r.query.allQueryItemValues(QStringLiteral("w"));
    // ok stays false when "w" is missing or no number, which selects the width of 200 instead of
    // the lower bound of 16.
    bool ok = false;
    const int asked = widths.isEmpty() ? 0 : widths.last().toInt(&ok);
    const int w = ok ? qBound(16, asked, 1920) : 200;
    // Icons (small widths) square, pictures 16:9.
    const int h = w <= 120 ? w : w * 9 / 16;
    const QByteArray hash = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1);
    // The first hash byte is scaled to a hue from 0 to 359, 128 giving 180, so a name keeps its
    // colour from run to run. The cast matters where char is signed: a negative byte would give an
    // invalid hue.
    const QColor colour = QColor::fromHsv(quint8(hash.at(0)) * 359 / 255, 140, 200);
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient shade(0, 0, w, h);
    shade.setColorAt(0, colour.lighter(120));
    shade.setColorAt(1, colour.darker(170));
    p.fillRect(image.rect(), shade);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    // The disc is half the shorter side wide and stands a quarter of its own size off the lower
    // right corner. At 640x360 it is 180 wide, with its top left at 415,135.
    const int d = qMin(w, h) / 2;
    p.drawEllipse(QRect(w - d - d / 4, h - d - d / 4, d, d));
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString StandinServer::fileUnder(const QString& dir, const QString& path)
{
    if (dir.isEmpty() || path.contains(QLatin1String("..")))
        return {};
    const QString base =
        dir + QLatin1Char('/') + path.mid(path.startsWith(QLatin1Char('/')) ? 1 : 0);
    // The name with ".json" goes first because a path can also be a folder of variants or pages.
    // isFile keeps such a folder from being taken as the answer.
    if (QFileInfo(base + QStringLiteral(".json")).isFile())
        return base + QStringLiteral(".json");
    if (QFileInfo(base).isFile())
        return base;
    return {};
}

QString StandinServer::fixtureFile(const QString& path) const
{
    // The choice is made per path, so an overlay needs to hold only the files that differ.
    const QString over = fileUnder(m_overlay, path);
    return over.isEmpty() ? fileUnder(m_fixtures, path) : over;
}

QByteArray StandinServer::merged(const QString& path, const QByteArray& body) const
{
    // fileUnder adds ".json" itself, which leads to PATH.merge.json. Without such a file the name
    // is empty and the body goes back as it came.
    QFile f(fileUnder(m_overlay, path + QStringLiteral(".merge")));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
        return body;
    const QJsonObject patch = QJsonDocument::fromJson(f.readAll()).object();
    QJsonObject answer = QJsonDocument::fromJson(body).object();
    if (answer.isEmpty())
        return body;
    // A value is replaced whole, not merged in depth: {"a":{"x":1,"y":2}} with {"a":{"x":3}} over
    // it becomes {"a":{"x":3}}.
    for (auto it = patch.begin(); it != patch.end(); ++it)
        answer.insert(it.key(), it.value());
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

QByteArray StandinServer::substituted(QByteArray body) const
{
    // The variables go before the built-in names, so a variable called CATALOGUE_DATE replaces the
    // default date and a value may itself contain "@STANDIN_BASE@". Their order among themselves
    // is not defined, so a value should not rely on another variable. A marker without a variable
    // stays in the text, which is how the chat login knows an unset password.
    for (auto v = m_variables.cbegin(); v != m_variables.cend(); ++v)
        body.replace(QByteArray('@' + v.key().toUtf8() + '@'), v.value().toUtf8());
    // The stand-in's own address, for fixtures that name its pages and pictures.
    body.replace("@STANDIN_BASE@", baseUrl().toUtf8());
    body.replace("@CATALOGUE_DATE@", "29-12-2026 09:00:00");
    return body;
}

QByteArray StandinServer::withoutAnsweredPoll(const StandinRequest& r, const QByteArray& body)
{
    const QString customer = r.fields.value(QStringLiteral("customer_id"));
    if (r.path.endsWith(QLatin1String("/survey/survey_save"))) {
        // Customer 7 answering poll 12 is kept as "7|12". handleRequest calls this only for status
        // 200, so a save that was refused does not count.
        m_answeredPolls.insert(customer + QLatin1Char('|') + r.fields.value(QStringLiteral("survey_id")));
        return body;
    }
    if (!r.path.endsWith(QLatin1String("/survey/survey_list")))
        return body;
    QJsonObject answer = QJsonDocument::fromJson(body).object();
    // survey_id has to be a JSON string. A number, or a survey_list that is no object, reads as
    // empty and the answer stays unchanged.
    const QString poll = answer.value(QStringLiteral("survey_list"))[QStringLiteral("survey_id")].toString();
    if (poll.isEmpty() || !m_answeredPolls.contains(customer + QLatin1Char('|') + poll))
        return body;
    // The key stays with an empty object instead of being removed.
    answer.insert(QStringLiteral("survey_list"), QJsonObject());
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

QString StandinServer::variantFile(const StandinRequest& r) const
{
    // PATH/<addParam>.json, else PATH/<channel_id>.json (a play answer or a guide per
    // channel), else PATH/<schedule_id>.json (a recording answer per programme), else
    // PATH/<product_id>.json (an item's detail), else PATH/<email>.json (a customer's sign-in).
    for (const char* field : {"addParam", "channel_id", "schedule_id", "product_id", "email"}) {
        QString name = r.fields.value(QLatin1String(field));
        if (name.isEmpty())
            continue;
        for (QChar& c : name)
            if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
                c = QLatin1Char('_');
        const QString file = fixtureFile(r.path + QLatin1Char('/') + name);
        // A field without a file does not end the search: with no file for the channel_id, a
        // product_id in the same request still gets its turn.
        if (!file.isEmpty())
            return file;
    }
    return {};
}

QByteArray StandinServer::pagedAnswer(const StandinRequest& r) const
{
    const QString id = r.fields.value(QStringLiteral("menu_id"));
    static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // The pattern wants at least one character, so a request without a menu_id leaves here for the
    // next rule.
    if (m_fixtures.isEmpty() || r.path.contains(QLatin1String("..")) || !plainId.match(id).hasMatch())
        return {};
    QFile f(m_fixtures + QLatin1Char('/') + r.path.mid(r.path.startsWith(QLatin1Char('/')) ? 1 : 0) +
            QLatin1Char('/') + id + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QJsonObject page = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonArray menus = page.value(QStringLiteral("menu_list")).toArray();
    const QJsonArray products = page.value(QStringLiteral("product_list")).toArray();
    const bool hasProducts = page.contains(QStringLiteral("product_list"));
    const int offset = qMax(0, r.fields.value(QStringLiteral("offset")).toInt());
    const QString limitText = r.fields.value(QStringLiteral("limit"));
    // Without a limit the rest of the list is returned, while "0" or text that is no number
    // returns no items.
    const int limit = limitText.isEmpty() ? int(menus.size() + products.size()) : qMax(0, limitText.toInt());
    QJsonArray outMenus, outProducts;
    // Offset and limit count over both lists as if they were joined, menus first. With 3 menus and
    // 5 products, offset 2 and limit 3 give the last menu and the first two products.
    for (int i = offset; i < offset + limit && i < menus.size() + products.size(); ++i) {
        if (i < menus.size())
            outMenus.append(menus.at(i));
        else
            outProducts.append(products.at(i - menus.size()));
    }
    page.insert(QStringLiteral("menu_list"), outMenus);
    // Added only when the file had the key, so a node without products does not gain an empty
    // list.
    if (hasProducts)
        page.insert(QStringLiteral("product_list"), outProducts);
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

QByteArray StandinServer::searchAnswer(const StandinRequest& r) const
{
    const QString key = r.fields.value(QStringLiteral("search_key")).trimmed();
    const QString suffix = QStringLiteral("product/product_list");
    if (key.isEmpty() || !r.path.endsWith(suffix) || r.path.contains(QLatin1String("..")))
        return {};
    // "/api108/product/product_list" leads to "/api108/menu/navigation_list", so the search stays
    // within the API root that was asked.
    const QString catalogue = r.path.left(r.path.size() - suffix.size()) + QStringLiteral("menu/navigation_list");
    // May hold an empty name when there is no such fixture; the loop that reads the files skips
    // it.
    QStringList files{fixtureFile(catalogue)};
    for (const QString& dir : {m_fixtures, m_overlay}) {
        if (dir.isEmpty())
            continue;
        const QDir pages(dir + QLatin1Char('/') + catalogue.mid(catalogue.startsWith(QLatin1Char('/')) ? 1 : 0));
        for (const QString& name : pages.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            files << pages.filePath(name);
    }
    QJsonArray found;
    QSet<QString> seen;
    // A std::function because the lambda calls itself to go down nested menus. A value that is
    // neither array nor object reads as an empty object and ends the descent.
    std::function<void(const QJsonValue&)> collect = [&](const QJsonValue& v) {
        if (v.isArray()) {
            for (const QJsonValue& e : v.toArray())
                collect(e);
            return;
        }
        const QJsonObject o = v.toObject();
        for (const QJsonValue& product : o.value(QStringLiteral("product_list")).toArray()) {
            const QJsonObject p = product.toObject();
            const QString id = p.value(QStringLiteral("product_id")).toString();
            const bool matches = p.value(QStringLiteral("title")).toString().contains(key, Qt::CaseInsensitive) ||
                                 p.value(QStringLiteral("description")).toString().contains(key, Qt::CaseInsensitive);
            // The same product can stand under several menus and pages. The first one met is kept,
            // and products without an id are left out.
            if (matches && !id.isEmpty() && !seen.contains(id)) {
                seen.insert(id);
                found.append(p);
            }
        }
        if (const QJsonValue menus = o.value(QStringLiteral("menu_list")); menus.isArray())
            collect(menus);
    };
    for (const QString& file : std::as_const(files)) {
        QFile f(file);
        if (!file.isEmpty() && f.open(QIODevice::ReadOnly))
            collect(QJsonDocument::fromJson(f.readAll()).object());
    }
    // Despite its name, "page" is the index of the first item: "page" 20 with limit 10 gives items
    // 20 to 29.
    const int offset = qMax(0, r.fields.value(QStringLiteral("page")).toInt());
    const QString limitText = r.fields.value(QStringLiteral("limit"));
    const int limit = limitText.isEmpty() ? int(found.size()) : qMax(0, limitText.toInt());
    QJsonArray page;
    for (int i = offset; i < offset + limit && i < found.size(); ++i)
        page.append(found.at(i));
    // totalitem counts the hits before the cut. A search without hits still yields this object, so
    // it is answered with an empty list and does not fall through to a fixture file.
    const QJsonObject answer{
        {QStringLiteral("rcode"), 1},
        {QStringLiteral("message"), QString()},
        {QStringLiteral("product_list"), page},
        {QStringLiteral("filter"), QJsonObject{{QStringLiteral("page"), offset},
                                              {QStringLiteral("limit"), limit},
                                              {QStringLiteral("totalitem"), int(found.size())}}}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

QMap<QString, QString> StandinServer::parseForm(const QByteArray& body)
{
    QMap<QString, QString> out;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        // Split at the first "=" only: "a=b=c" gives "b=c" for "a", and "a" alone gives an empty
        // value.
        const int eq = pair.indexOf('=');
        QByteArray k = eq < 0 ? pair : pair.left(eq);
        QByteArray v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Plus signs are turned into spaces before the percent decoding, so that an encoded "%2B"
        // survives as a real plus. A repeated name keeps its last value.
        k.replace('+', ' ');
        v.replace('+', ' ');
        out.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(k)),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(v)));
    }
    return out;
}

QList<StandinPart> StandinServer::parseMultipart(const QByteArray& contentType, const QByteArray& body)
{
    QList<StandinPart> parts;
    const int b = contentType.indexOf("boundary=");
    if (b < 0)
        return parts;
    QByteArray boundary = contentType.mid(b + 9);
    // A quoted boundary ends at its closing quote; an unquoted one is cut below at the semicolon
    // of the next parameter.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const int semi = boundary.indexOf(';');
    if (semi >= 0)
        boundary.truncate(semi);
    const QByteArray delim = "--" + boundary;
    qsizetype pos = body.indexOf(delim);
    while (pos >= 0) {
        pos += delim.size();
        // Two dashes right after the delimiter mark the end of the whole body.
        if (body.mid(pos, 2) == "--")
            break;
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        const qsizetype next = body.indexOf(delim, headerEnd + 4);
        // A part counts only when another delimiter follows it, so the last part of a truncated
        // body is dropped.
        if (next < 0)
            break;
        StandinPart part;
        const QByteArray headers = body.mid(pos, headerEnd - pos);
        for (const QByteArray& line : headers.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:")) {
                // The word boundary keeps this from matching the end of filename="...".
                static const QRegularExpression nameRe(QStringLiteral("\\bname=\"([^\"]*)\""));
                static const QRegularExpression fileRe(QStringLiteral("filename=\"([^\"]*)\""));
                const QString s = QString::fromUtf8(l);
                if (auto m = nameRe.match(s); m.hasMatch())
                    part.name = m.captured(1);
                if (auto m = fileRe.match(s); m.hasMatch())
                    part.fileName = m.captured(1);
            } else if (l.toLower().startsWith("content-type:")) {
                part.contentType = l.mid(13).trimmed();
            }
        }
        qsizetype end = next;
        // The line break before a delimiter belongs to the delimiter. One is cut, so content that
        // ends in a line break of its own keeps it.
        if (end >= 2 && body.mid(end - 2, 2) == "\r\n")
            end -= 2;
        part.body = body.mid(headerEnd + 4, end - headerEnd - 4);
        parts.append(part);
        pos = next;
    }
    return parts;
}

bool StandinServer::authorized(const StandinRequest& r) const
{
    bool needs = false;
    for (const QString& p : m_protected) {
        if (r.path.startsWith(p))
            needs = true;
    }
    if (!needs)
        return true;
    // Compared as a whole with the header, so the scheme must be written exactly "Basic ".
    const QByteArray expected =
        "Basic " + (m_user + QLatin1Char(':') + m_password).toUtf8().toBase64();
    return r.header("authorization") == expected;
}

bool StandinServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    StandinRequest r;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: r.method = QStringLiteral("GET"); break;
    case QHttpServerRequest::Method::Post: r.method = QStringLiteral("POST"); break;
    case QHttpServerRequest::Method::Put: r.method = QStringLiteral("PUT"); break;
    case QHttpServerRequest::Method::Delete: r.method = QStringLiteral("DELETE"); break;
    case QHttpServerRequest::Method::Head: r.method = QStringLiteral("HEAD"); break;
    default: r.method = QStringLiteral("OTHER"); break;
    }
    r.path = request.url().path();
    r.encodedPath = request.url().path(QUrl::FullyEncoded);
    r.query = request.query();
    for (const auto& h : request.headers())
        r.headers.insert(h.first.toLower(), h.second);
    r.body = request.body();
    const QByteArray ctype = r.header("content-type");
    if (ctype.startsWith("multipart/form-data")) {
        r.parts = parseMultipart(ctype, r.body);
        for (const auto& p : r.parts) {
            // Text parts become fields like those of a plain form; files are found in parts alone.
            if (p.fileName.isEmpty())
                r.fields.insert(p.name, QString::fromUtf8(p.body));
        }
    } else if (r.method == QLatin1String("POST")) {
        // Other methods without a multipart body have no fields, so the rules that choose by field
        // do not apply to a GET with the same names in its query.
        r.fields = parseForm(r.body);
    }
    // Recorded before behaviour and authorization are looked at, so dropped, stalled and refused
    // requests show up too. The signal comes before the lookups below, which lets a directly
    // connected slot still set the answer to this very request.
    m_requests.append(r);
    Q_EMIT requestReceived(r.path);

    const StandinBehaviour behaviour = m_behaviours.value(r.path);
    if (behaviour.close) {
        socket->abort();
        return true;
    }
    // Returning true without making a responder tells Qt the request is taken, and the client is
    // left waiting on an open connection.
    if (behaviour.stall || m_stallAll)
        return true;

    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    // Authorization comes first, so a forced status on a protected path is seen only with the
    // right credentials.
    if (!authorized(r)) {
        status = 401;
        body = R"({"rcode":0,"message":"unauthorized"})";
    } else if (behaviour.status) {
        status = behaviour.status;
        body = QByteArrayLiteral("<html><body>error</body></html>");
        contentType = "text/html";
    } else if (behaviour.badBody) {
        body = QByteArrayLiteral("<html><body>not json</body></html>");
        contentType = "text/html";
    } else if (behaviour.emptyBody) {
        body.clear();
    } else if (behaviour.bodyBytes > 0) {
        // The text around the filler is 24 bytes long: 100 asked gives 76 times "x" and 100 in
        // all. Less than 24 still gives 24.
        body = "{\"rcode\":1,\"message\":\"" + QByteArray(qMax<qint64>(0, behaviour.bodyBytes - 24), 'x') + "\"}";
    } else if (auto keyed = m_byField.constFind(r.path);
               keyed != m_byField.cend() && keyed->second.contains(r.fields.value(keyed->first))) {
        body = keyed->second.value(r.fields.value(keyed->first));
    } else if (auto it = m_answers.find(r.path); it != m_answers.end()) {
        // Three bodies are served as 0, 1, 2, 2 and so on, because the index stops at the last one
        // while the count goes on.
        const int i = qMin<int>(it->served, it->bodies.size() - 1);
        ++it->served;
        body = it->bodies.value(i);
        status = it->status;
        contentType = it->contentType;
    } else if (m_chatApi && m_chatApi->answer(r, body, contentType, status)) {
        // Other content types go out byte for byte, as a chance "@name@" inside a picture must not
        // be replaced.
        if (contentType == "application/json")
            body = substituted(body);
    } else if (const QString file = thumbnailFile(r).isEmpty() ? mediaFile(r.path) : thumbnailFile(r);
               !file.isEmpty()) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            body = f.readAll();
        contentType = QMimeDatabase().mimeTypeForFile(file).name().toLatin1();
    } else if (const QByteArray made = madeThumbnail(r); !made.isEmpty()) {
        body = made;
        contentType = "image/png";
    } else if (const QByteArray paged = pagedAnswer(r); !paged.isEmpty()) {
        body = substituted(paged);
    } else if (const QByteArray searched = searchAnswer(r); !searched.isEmpty()) {
        body = substituted(searched);
    } else if (const QString file = variantFile(r).isEmpty() ? fixtureFile(r.path) : variantFile(r);
               !file.isEmpty()) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            body = f.readAll();
        contentType = QMimeDatabase().mimeTypeForFile(file).name().toLatin1();
        // Merging comes before filling in, so markers in the merge file are replaced as well. The
        // merge is looked up by the request's path, so it also applies to a variant file.
        if (file.endsWith(QLatin1String(".json"))) {
            body = substituted(merged(r.path, body));
        }
    } else {
        status = 404;
        body = QByteArrayLiteral("{\"rcode\":0,\"message\":\"no fixture for ") + r.path.toUtf8() + "\"}";
    }

    if (status == 200)
        body = withoutAnsweredPoll(r, body);

    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    // The answer is captured by value: a delayed reply is the one chosen on arrival, whatever is
    // set meanwhile. The responder is shared because it cannot be copied and must outlive this
    // call, and the QPointer turns null if the socket is deleted during the delay.
    auto send = [responder, body, contentType, status, socket = QPointer<QTcpSocket>(socket)]() {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        responder->write(body, contentType, static_cast<QHttpServerResponder::StatusCode>(status));
    };
    // With the server as context the timer is dropped if the server is destroyed first.
    if (behaviour.delayMs > 0)
        QTimer::singleShot(behaviour.delayMs, this, send);
    else
        send();
    return true;
}

void StandinServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

StandinChatApi* StandinServer::enableChatApi()
{
    // Created once; later calls return the same object with its state. The server owns it, so
    // callers must not delete it.
    if (!m_chatApi) {
        m_chatApi = std::make_unique<StandinChatApi>();
        // Capturing this is sound because the API object does not outlive the server. The
        // variables are read at each call, so later changes count.
        m_chatApi->setFill([this](const QString& text) { return QString::fromUtf8(substituted(text.toUtf8())); });
    }
    return m_chatApi.get();
}
