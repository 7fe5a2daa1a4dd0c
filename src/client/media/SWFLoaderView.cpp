/*
 * Obtains a movie by its address and hands the bytes to the runner, whose widget fills this view.
 * startLoad reads the cache file when there is one and downloads otherwise; both ways end in
 * runBytes. Each startLoad and stopPlay raises m_generation, and a result whose generation is no
 * longer current is not run.
 */
#include "client/media/SWFLoaderView.h"

#include "client/media/MovieRunner.h"
#include "foundation/services/Config.h"
#include "foundation/services/RequestingService.h"
#include "foundation/util/FileUtil.h"
#include "foundation/util/PrivateFiles.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/Trace.h"

#include <QBoxLayout>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QTimer>

SWFLoaderView::SWFLoaderView(QWidget* parent) : QWidget(parent), m_runner(MovieRunner::create(this))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_runner->widget());
}

SWFLoaderView::~SWFLoaderView() = default;

QWidget* SWFLoaderView::swfLoader() const
{
    return m_runner->widget();
}

QString SWFLoaderView::cacheFile(const QString& address)
{
    // The hash gives a name of 64 hex digits whatever the address's length or characters, and
    // addresses differing only in their query get separate files.
    const QByteArray hash =
        QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex();
    return FileUtil::cacheDirectory() + QStringLiteral("/games/") + QString::fromLatin1(hash) +
           QStringLiteral(".swf");
}

bool SWFLoaderView::mayDownload(const QUrl& url)
{
    // The empty host must be refused first: it would otherwise equal the host of a domain setting
    // that yields none.
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return false;
    QString domain = Config::domainSetting();
    if (domain.isEmpty())
        domain = Config::DOMAIN_PATH;
    // The service's host over https, or a host the settings trust.
    return url.host().compare(QUrl(domain).host(), Qt::CaseInsensitive) == 0 ||
           RequestingService::isTrustedAddress(url);
}

void SWFLoaderView::startLoad(const QString& address)
{
    m_address = address;
    m_playing = true;
    const int generation = ++m_generation;
    // A runner that needs no movie only has its area shown; neither cache nor network is touched.
    if (!m_runner->needsMovie()) {
        swfLoader()->show();
        return;
    }
    const QString file = cacheFile(address);
    if (!QFileInfo(file).isFile()) {
        download(address);
        return;
    }
    // Read on the next turn, as a file read completes later on a device.
    QTimer::singleShot(0, this, [this, file, generation] {
        // A stopPlay or another startLoad may have come before this turn, and then the file is not
        // even opened.
        if (generation != m_generation || !m_playing)
            return;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            qCWarning(lcTrace).noquote() << "Game cache not readable:" << in.errorString();
            return;
        }
        runBytes(in.readAll());
    });
}

void SWFLoaderView::download(const QString& address)
{
    const QUrl url(address);
    // Hidden until runBytes shows it, so a refused or failed download leaves no empty area on
    // screen.
    swfLoader()->hide();
    if (!mayDownload(url)) {
        qCWarning(lcTrace).noquote() << "Game not downloaded, not an https address of the service:"
                                     << url.host().left(60);
        return;
    }
    // Taken as startLoad left it, not raised again, so this download belongs to that load.
    const int generation = m_generation;
    QNetworkReply* reply = HttpUtil::getInstance()->get(QNetworkRequest(url));
    QPointer<QNetworkReply> guard(reply);
    HttpUtil::watch(
        reply, this,
        [this, guard, address, generation](const QByteArray& body) {
            // The reply may be gone by now; the status is then 0 and the body is not kept.
            const int status =
                guard ? guard->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
            if (status != 200 || body.isEmpty()) {
                qCWarning(lcTrace).noquote() << "Game download not kept, status" << status
                                             << "size" << body.size();
                return;
            }
            // Caching comes before the generation check, so a movie stopped midway through its
            // download is on disk for the next load. A failed write is only logged, and the movie
            // still runs from memory.
            const QString file = cacheFile(address);
            QString error;
            if (!PrivateFiles::write(file, body, false, &error))
                qCWarning(lcTrace).noquote() << "Game cache not written:" << error;
            if (generation == m_generation && m_playing)
                runBytes(body);
        },
        [](const HttpFailure& failure) {
            qCWarning(lcTrace).noquote() << "Game download failed:" << failure.status;
        });
}

void SWFLoaderView::runBytes(const QByteArray& movie)
{
    swfLoader()->show();
    m_runner->run(movie);
}

void SWFLoaderView::stopPlay()
{
    // The transfer itself is not aborted; raising the generation only keeps its result from
    // running.
    ++m_generation;
    m_playing = false;
    m_address.clear();
    m_runner->unload();
}
