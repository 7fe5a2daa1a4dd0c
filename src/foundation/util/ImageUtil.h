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

    // The cache name of url (without prefix); none when the address gives no usable name.
    static std::optional<QString> cacheName(const QString& url);
    // The name after the first "id=" up to the next "&".
    static std::optional<QString> idName(const QString& url);
    // A name that is safe as one file name in the cache folder; none when it is not.
    static std::optional<QString> safeFileName(const QString& name);
    // The resource path of a packaged picture ("@Embed('a/b.png')" -> ":/a/b.png"); none for
    // anything that is not such a text or would leave the resources.
    static std::optional<QString> embeddedPath(const QString& url);
    static QString cacheFolder();
    static QString storageFolder();

private:
    ImageUtil() = default;
};
