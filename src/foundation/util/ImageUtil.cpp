/*
 * Fills image controls from a packaged resource, a cached file or a download, and separately keeps
 * pictures in the application storage. setImageFromUrl tries those sources in that order, while
 * getImageFromUrl looks in storageFolder and reports by event. Both take the file name from
 * cacheName and write through saveImageToDisc, so a name must come out the same on each call for
 * the stored copy to be found again. The address last asked for is kept on the control's owner,
 * which is how a late download learns whether it is still wanted.
 */
#include "foundation/util/ImageUtil.h"

#include "foundation/services/Config.h"
#include "foundation/util/FileUtil.h"
#include "foundation/util/PrivateFiles.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/ImageUtilEvent.h"
#include "foundation/util/Trace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Dynamic property on the owner with the address last asked for. The download handlers compare it
// with their own address before they touch the control.
const char* const kShownUrl = "imageUtilUrl";

// The owner pointer turns null when the control is destroyed, so a download that ends later stops
// here instead of calling into it.
void show(const ImageTarget& image, const ImageSource& source)
{
    if (image.owner && image.show)
        image.show(source);
}

// A placeholder or packaged picture lives in the resources; a plain name is looked up there.
ImageSource packaged(const QString& name)
{
    // Going through embeddedPath gives plain names the same checks as embed texts: "a/b.png"
    // becomes ":/a/b.png", and a refused name yields an empty source.
    if (std::optional<QString> embedded = ImageUtil::embeddedPath(QStringLiteral("@Embed('") + name + QStringLiteral("')")))
        return {*embedded, {}};
    return {};
}

QString textBetween(const QString& text, qsizetype from, const QString& end)
{
    const qsizetype stop = text.indexOf(end, from);
    return stop < 0 ? text.mid(from) : text.mid(from, stop - from);
}

// The value of the "id" query item of an address on the service's host, up to the next "&"
// (undecoded, as cached names have always been); none elsewhere or without one.
std::optional<QString> serviceId(const QString& url)
{
    // Only the service's own pictures are named by their id: elsewhere an id names nothing
    // this cache can trust to be one picture.
    const QUrl address(url);
    // Host and port must both match. QUrl gives port -1 when none is written, so an explicit port
    // differs from an omitted one.
    const QUrl service(Config::DOMAIN_PATH);
    if (service.host().isEmpty() || address.host() != service.host() || address.port() != service.port())
        return std::nullopt;
    const qsizetype query = url.indexOf(QLatin1Char('?'));
    if (query < 0)
        return std::nullopt;
    // The fragment is cut before splitting: "?w=80&id=42#top" gives "w=80" and "id=42", hence
    // "42". The first id wins.
    const QStringList items = textBetween(url, query + 1, QStringLiteral("#")).split(QLatin1Char('&'));
    for (const QString& item : items) {
        if (item.startsWith(QLatin1String("id=")))
            return item.mid(3);
    }
    return std::nullopt;
}

} // namespace

QImage ImageSource::toImage() const
{
    // Bytes win over the path when both are set.
    if (!bytes.isEmpty())
        return QImage::fromData(bytes);
    return path.isEmpty() ? QImage() : QImage(path);
}

ImageUtil* ImageUtil::getInstance()
{
    // Never deleted, so it can serve as the context of downloads that outlive the control they
    // were started for.
    static ImageUtil* instance = new ImageUtil;
    return instance;
}

QString ImageUtil::cacheFolder()
{
    return FileUtil::cacheDirectory() + QStringLiteral("/thumbnail");
}

QString ImageUtil::storageFolder()
{
    return FileUtil::applicationStorageDirectory() + QStringLiteral("/thumbnail");
}

std::optional<QString> ImageUtil::embeddedPath(const QString& url)
{
    // For "@Embed('a/b.png')" open is 6 and close is 15, so the path is the 7 characters from 8. A
    // missing mark gives -1, which the test below refuses.
    const qsizetype open = url.indexOf(QLatin1String("('"));
    const qsizetype close = url.indexOf(QLatin1String("')"), open + 2);
    if (!url.contains(QLatin1String("@Embed")) || open < 0 || close < 0)
        return std::nullopt;
    const QString path = url.mid(open + 2, close - open - 2);
    // The leading slash roots the path before cleaning, so "a//b.png" becomes "/a/b.png" and "."
    // becomes "/", which is refused as naming no file.
    const QString clean = QDir::cleanPath(QLatin1Char('/') + path);
    if (path.isEmpty() || path.contains(QLatin1String("..")) || path.contains(QLatin1Char('\\')) ||
        path.contains(QLatin1Char(':')) || clean == QLatin1String("/"))
        return std::nullopt;
    return QLatin1Char(':') + clean;
}

std::optional<QString> ImageUtil::cacheName(const QString& url, const QString& prefix)
{
    static const QRegularExpression hashed(QStringLiteral("~[0-9a-f]{32}$"));
    // An id that ends like a digest name, or that safeFileName refuses (one with a "/", say),
    // falls through to the digest below.
    if (const std::optional<QString> id = serviceId(url); id && !id->contains(hashed)) {
        if (std::optional<QString> name = safeFileName(prefix + *id))
            return name;
    }
    // Any other address is named by a digest of all of it, behind the readable end of its
    // path; a kept id never ends in such a digest, so the two kinds of name never meet.
    QString stem = QUrl(url).fileName();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    // Unsafe characters go first, then runs of dots shrink to one, because safeFileName refuses
    // "..": "a b..png" becomes "a_b.png".
    stem.replace(unsafe, QStringLiteral("_")).replace(dots, QStringLiteral("."));
    while (stem.startsWith(QLatin1Char('.')))
        stem.remove(0, 1);
    if (stem.isEmpty())
        stem = QStringLiteral("picture");
    // The stem is only for reading; the digest tells addresses apart. With at most 40 + 1 + 32 =
    // 73 characters after the prefix, a prefix of up to 127 still fits the limit of 200.
    const QByteArray digest = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return safeFileName(prefix + stem.left(40) + QLatin1Char('~') + QString::fromLatin1(digest));
}

std::optional<QString> ImageUtil::safeFileName(const QString& name)
{
    // A bad name is refused, not repaired, since a repair could make two different names equal.
    if (name.isEmpty() || name.size() > 200 || name.startsWith(QLatin1Char('.')) ||
        name.contains(QLatin1String("..")))
        return std::nullopt;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 0x20 || c == QChar(0x7f))
            return std::nullopt;
    }
    return name;
}

bool ImageUtil::saveImageToDisc(const QString& file, const QByteArray& bytes)
{
    // A picture is whole or absent: a reader never sees half of one.
    QString error;
    // Not durable: the write skips the flush to the device, as a lost picture can be downloaded
    // again. Missing folders are made by the write.
    if (!PrivateFiles::write(file, bytes, false, &error)) {
        qCWarning(lcTrace).noquote() << "saveImageToDisc failed for" << file << ":" << error;
        return false;
    }
    qCInfo(lcTrace).noquote() << "saveImageToDisc wrote" << bytes.size() << "bytes to" << file;
    return true;
}

void ImageUtil::setImageFromUrl(const ImageTarget& image, const std::optional<QString>& url,
                                const std::optional<QString>& imageHolder, const QString& prefix)
{
    // Runs even without an address; with no placeholder the control is given an empty source.
    show(image, imageHolder ? packaged(*imageHolder) : ImageSource{});
    // Set before any branch returns, so a packaged picture, a cached one or no address at all also
    // outdates a download still running for this control.
    if (image.owner)
        image.owner->setProperty(kShownUrl, url.value_or(QString()));
    if (!url)
        return;
    // A text with all three marks is never downloaded. If its path is refused, the placeholder
    // stays.
    if (url->contains(QLatin1String("@Embed")) && url->contains(QLatin1String("('")) &&
        url->contains(QLatin1String("')"))) {
        const std::optional<QString> path = embeddedPath(*url);
        if (!path) {
            qCWarning(lcTrace).noquote() << "setImageFromUrl refused embed path" << *url;
            return;
        }
        qCInfo(lcTrace).noquote() << "setImageFromUrl Path from embed image >> " + *path;
        show(image, {*path, {}});
        return;
    }
    const std::optional<QString> safe = cacheName(*url, prefix);
    if (!safe) {
        // Not a name the cache can hold: show the download but keep no copy.
        qCWarning(lcTrace).noquote() << "setImageFromUrl no safe cache name for" << *url;
    }
    // An empty file name tells the answer handler below to keep no copy.
    const QString file = safe ? cacheFolder() + QLatin1Char('/') + *safe : QString();
    if (safe && QFileInfo(file).isFile()) {
        qCInfo(lcTrace).noquote() << "setImageFromUrl From Storage : " + file;
        show(image, {file, {}});
        return;
    }
    qCInfo(lcTrace).noquote() << "setImageFromUrl Download Image : " + *url + QStringLiteral(">>") + file;
    const QString address = *url;
    // The context is the singleton and not the owner, so the picture is still cached when the
    // control goes away during the download.
    HttpUtil::getInstance()->getHttpRequest(
        QUrl(address), {}, getInstance(),
        [image, address, file](const QByteArray& bytes) {
            // Nothing is saved for an empty answer: an empty file would pass the isFile test above
            // on later calls and keep the picture from being fetched again.
            if (bytes.isEmpty()) {
                if (image.owner && image.failed && image.owner->property(kShownUrl).toString() == address)
                    image.failed();
                return;
            }
            // Shown from the bytes, so the control does not depend on the write below, which runs
            // even if the picture is no longer wanted.
            if (image.owner && image.owner->property(kShownUrl).toString() == address)
                show(image, {{}, bytes});
            if (!file.isEmpty())
                saveImageToDisc(file, bytes);
        },
        [image, address](const HttpFailure& failure) {
            qCWarning(lcTrace).noquote() << "setImageFromUrl Error >> " + address << failure.status << failure.text;
            if (image.owner && image.failed && image.owner->property(kShownUrl).toString() == address)
                image.failed();
        });
}

// A refused name or a stored file is reported before this returns, so listeners must be added
// before the call. A download reports later.
void ImageUtil::getImageFromUrl(const QString& url)
{
    const std::optional<QString> safe = cacheName(url);
    if (!safe) {
        qCWarning(lcTrace).noquote() << "Get Image refused, no safe name in" << url;
        ImageUtilEvent failed(ImageUtilEvent::COMPLETED_FILE);
        failed.path = QString();
        dispatchEvent(failed);
        return;
    }
    // A different folder from the one setImageFromUrl uses, so a picture cached there is not found
    // here.
    const QString file = storageFolder() + QLatin1Char('/') + *safe;
    if (QFileInfo(file).isFile()) {
        qCInfo(lcTrace).noquote() << "Get Image " + file;
        ImageUtilEvent done(ImageUtilEvent::COMPLETED_FILE);
        done.path = file;
        dispatchEvent(done);
        return;
    }
    qCInfo(lcTrace).noquote() << "Get Image " + url;
    HttpUtil::getInstance()->getHttpRequest(
        QUrl(url), {}, this,
        [this, file](const QByteArray& bytes) {
            // Saved before the event goes out, so a listener can already find the file if the
            // write succeeded.
            saveImageToDisc(file, bytes);
            ImageUtilEvent done(ImageUtilEvent::COMPLETED_URL);
            done.bytes = bytes;
            dispatchEvent(done);
        },
        [this](const HttpFailure& failure) {
            qCWarning(lcTrace).noquote() << "fetch image error:" << failure.text;
            ImageUtilEvent failed(ImageUtilEvent::COMPLETED_FILE);
            failed.path = QString();
            dispatchEvent(failed);
        });
}
