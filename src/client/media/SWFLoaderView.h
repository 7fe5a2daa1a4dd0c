#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class MovieRunner;
class QNetworkReply;

// The game-movie area of the information host: the movie of an address from the cache or
// downloaded once, handed to the device's movie runner. Downloads go only over https to the
// service's hosts; a cache file is named by a hash of the whole address.
class SWFLoaderView : public QWidget
{
    Q_OBJECT
public:
    explicit SWFLoaderView(QWidget* parent = nullptr);
    ~SWFLoaderView() override;

    void startLoad(const QString& address);
    // Stops and unloads the movie.
    void stopPlay();
    bool isPlaying() const { return m_playing; }
    QString address() const { return m_address; }

    // The cache file of an address: "games/" and the address's hash, in the cache folder.
    static QString cacheFile(const QString& address);
    // Whether an address may be downloaded.
    static bool mayDownload(const QUrl& url);

    // The runner's area.
    QWidget* swfLoader() const;
    MovieRunner* runner() const { return m_runner; }

private:
    void download(const QString& address);
    void runBytes(const QByteArray& movie);

    MovieRunner* m_runner;
    QString m_address;
    bool m_playing = false;
    // Each load is tied to its own generation: a late one is cached but not run.
    int m_generation = 0;
};
