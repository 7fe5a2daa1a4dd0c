#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

// Pictures for painted rows: asked for by the delegate when a row is painted (so only rows in
// view load), through the thumbnail cache, kept for the most recent addresses only.
class ThumbnailStore : public QObject
{
    Q_OBJECT
public:
    static constexpr int CAPACITY = 256;
    static inline const QString PLACEHOLDER = QStringLiteral("assets/apps48.png");

    explicit ThumbnailStore(QObject* parent = nullptr) : QObject(parent) {}

    // The picture at url; a null image (and a request, the first time) while it loads.
    QImage image(const QString& url);
    // A prefix of the cached file names, so that one size of a picture is cached apart
    // from its other sizes ("_200").
    void setCachePrefix(const QString& prefix) { m_prefix = prefix; }
    // How many addresses were asked for (each once while it stays held).
    int requested() const { return m_requested; }
    // The addresses whose picture is still awaited.
    QStringList awaited() const { return m_owners.keys(); }

    // Draws the picture into rect, or the placeholder when there is none.
    static void paint(class QPainter* p, const QRect& rect, const QImage& image);

Q_SIGNALS:
    void loaded(const QString& url);

private:
    void touch(const QString& url);

    QHash<QString, QImage> m_images;
    QHash<QString, QObject*> m_owners; // the addresses whose picture is still awaited
    QStringList m_order; // least recently used first
    int m_requested = 0;
    QString m_prefix;
};
