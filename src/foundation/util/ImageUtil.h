#pragma once

#include "foundation/event/EventDispatcher.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// What an image control is given to show: nothing, a file or resource path, or bytes.
struct ImageSource
{
    QString path;
    QByteArray bytes;
    bool isEmpty() const { return path.isEmpty() && bytes.isEmpty(); }
    // The picture decoded (a null image when it cannot be).
    QImage toImage() const;
};

// An image control: its owner (a deliveries stops when it is gone) and how it shows a source.
struct ImageTarget
{
    QPointer<QObject> owner;
    std::function<void(const ImageSource&)> show;
    // The picture could not be had (a transport failure or an empty answer); optional.
    std::function<void()> failed = {};
};

// Pictures from the network, cached once downloaded in "thumbnail/" of the cache folder.
class ImageUtil : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static ImageUtil* getInstance();

    // Shows imageHolder at once, then the picture at url: a packaged one for
    // "@Embed('path')", the cached file, or the download (then cached). A download that ends
    // after the control was given another address is cached but not shown.
    static void setImageFromUrl(const ImageTarget& image, const std::optional<QString>& url,
                                const std::optional<QString>& imageHolder = std::nullopt,
                                const QString& prefix = QString());
    // Writes bytes to file, replacing it; a failed write leaves no file. False on failure.
    static bool saveImageToDisc(const QString& file, const QByteArray& bytes);
    // Makes sure the picture is in "thumbnail/" of the application storage; reports by an
    // ImageUtilEvent.
    void getImageFromUrl(const QString& url);

    // The cache file name of url behind prefix, distinct for distinct addresses (and
    // prefixes): a picture of the service keeps the name of its "id" (prefix and id, so
    // one picture asked for at several widths is one file unless the prefix differs);
    // every other address is named by a digest of the whole address. None only when the
    // prefix makes the name unsafe.
    static std::optional<QString> cacheName(const QString& url, const QString& prefix = QString());
    // A name that is safe as one file name in the cache folder (no separator, no "..", no
    // leading dot, at most 200 characters); none when it is not.
    static std::optional<QString> safeFileName(const QString& name);
    // The resource path of a packaged picture ("@Embed('a/b.png')" -> ":/a/b.png"); none for
    // anything that is not such a text or would leave the resources.
    static std::optional<QString> embeddedPath(const QString& url);
    static QString cacheFolder();
    static QString storageFolder();

private:
    ImageUtil() = default;
};
