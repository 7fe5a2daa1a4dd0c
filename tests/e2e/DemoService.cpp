#include "DemoService.h"

#include "../startup/StartupTestSupport.h"
#include "MediaTestSupport.h"
#include "ReviewShot.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerView.h"
#include "client/media/VideoSurface.h"
#include "client/views/PrivacyView.h"
#include "client/account/ProfileView.h"
#include "foundation/platform/KeyValueStore.h"
#include "foundation/user/UserActivity.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTest>

DemoService::DemoService() : m_standin(std::make_unique<StandinFixture>())
{
    StandinServer& s = m_standin->server();
    s.setVariable(QStringLiteral("STANDIN"), s.baseUrl());
    s.setVariable(QStringLiteral("MEDIA"), s.baseUrl() + QStringLiteral("/media"));
    s.setVariable(QStringLiteral("RTMP"), QStringLiteral("rtmp://127.0.0.1:1"));
}

DemoService::~DemoService()
{
    endClient();
    m_nginx.stop();
}

QString DemoService::missingRtmp()
{
    return NginxRtmp::missing();
}

bool DemoService::startRtmp(QString* error)
{
    if (!m_nginx.start(error) || !m_nginx.startPublisher(QStringLiteral("pelmaone"), error))
        return false;
    m_standin->server().setVariable(QStringLiteral("RTMP"),
                                    QStringLiteral("rtmp://127.0.0.1:%1").arg(m_nginx.port()));
    return true;
}

bool DemoService::publish(const QString& stream, QString* error)
{
    QStringList metadata;
    QFile file(QStringLiteral(PELMATV_SOURCE_DIR "/tools/standin/live/") + stream +
               QStringLiteral(".metadata"));
    // The metadata file is optional: when it can't be opened, the list stays empty and the stream
    // is published without metadata. Blank lines are dropped.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                metadata << QString::fromUtf8(line.trimmed());
    return m_nginx.startPublisher(stream, error, metadata);
}

bool DemoService::makeMedia()
{
    // A second call replaces the QTemporaryDir, which deletes the earlier folder and its pictures.
    m_media = std::make_unique<QTemporaryDir>();
    if (!m_media->isValid() || !QDir(m_media->path()).mkpath(QStringLiteral("gallery")))
        return false;
    const QColor colours[] = {QColor(0x1f, 0x6f, 0xb2), QColor(0xd9, 0x8c, 0x1f),
                              QColor(0x2e, 0x8b, 0x57)};
    for (int i = 1; i <= 6; ++i) {
        QImage img(640, 360, QImage::Format_RGB32);
        // The remainder cycles through the three colours: photos 1 and 4 take index 1, photos 3
        // and 6 index 0.
        img.fill(colours[i % 3]);
        QPainter p(&img);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 48, QFont::Bold));
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Photo %1").arg(i));
        p.end();
        if (!img.save(m_media->filePath(QStringLiteral("gallery/photo%1.jpg").arg(i))))
            return false;
    }
    m_standin->server().setMediaDir(m_media->path());
    return true;
}

void DemoService::forgetDevice()
{
    freshStart();
}

PelmaTV* DemoService::startClient(QSize size)
{
    endClient();
    // A restart reads the stored state afresh, as a new process would.
    KeyValueStore::getInstance()->reload();
    UserActivity::getInstance()->reload();
    m_app = std::make_unique<PelmaTV>();
    m_app->resize(size);
    m_app->show();
    if (!QTest::qWaitFor([&] { return m_app->startTimer() != nullptr; }))
        return nullptr;
    // The timer exists by now, so its delay can be cut to zero; a running QTimer restarts with the
    // new interval.
    m_app->startTimer()->setInterval(0);
    if (!QTest::qWaitFor([&] { return m_app->mainView() && m_app->mainView()->controller(); },
                         10000))
        return nullptr;
    return m_app.get();
}

void DemoService::endClient()
{
    // The application goes first; a main view that outlives it is then deleted, and deleting null
    // does nothing.
    m_app.reset();
    delete MainView::existing();
}

MainView* DemoService::view() const
{
    return m_app ? m_app->mainView() : nullptr;
}

MainController* DemoService::controller() const
{
    MainView* v = view();
    return v ? v->controller() : nullptr;
}

bool DemoService::signInThroughTheForm(const QString& email, const QString& password)
{
    MainView* v = view();
    if (!v)
        return false;
    if (v->currentState() != MainView::privacyState)
        controller()->showPrivacyView(PrivacyView::profileState);
    if (!QTest::qWaitFor([&] { return v->privacyView && v->privacyView->profileView; }))
        return false;
    ProfileView* form = v->privacyView->profileView;
    form->email->setText(email);
    form->password->setText(password);
    bool done = false;
    // Listening starts before the click, so a success reported during the click is counted as
    // well.
    form->addEventListener(ProfileView::LoginSuccess, [&](const Event&) { done = true; }, form);
    form->btnSubmit->click();
    return QTest::qWaitFor([&] { return done; }, 10000);
}

bool picturesFlow(MainView* view, int timeoutMs)
{
    qint64 last = 0;
    int changes = 0;
    return QTest::qWaitFor(
        [&] {
            // The cache key differs between frames with different image data, so a still polled
            // many times counts as one change. The count carries over from poll to poll, and the
            // fifth change must come with a frame that has content.
            const QImage& f = view->mainPlayer->videoSurface->currentFrame();
            if (!f.isNull() && f.cacheKey() != last) {
                last = f.cacheKey();
                ++changes;
            }
            return changes >= 5 && ReviewShot::hasContent(f);
        },
        timeoutMs);
}

QStringList filesHolding(const QByteArray& needle)
{
    QStringList found;
    for (const char* var : {"PELMATV_STORAGE_DATA_DIR", "PELMATV_STORAGE_DOCUMENTS_DIR",
                            "PELMATV_STORAGE_CACHE_DIR"}) {
        const QString root = qEnvironmentVariable(var);
        if (root.isEmpty())
            continue;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // Each file is read whole, so a needle spanning lines is found; a file that can't be
            // opened is left out.
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
                found << f.fileName();
        }
    }
    return found;
}

bool DemoService::makeFilm(QString* error)
{
    using namespace Qt::StringLiterals;
    // The duration follows both inputs and so limits the output, ending two sources that would
    // otherwise run on: 20 s at 25 frames a second gives 500 frames. A keyframe at least every 25
    // frames means one a second, and faststart puts the index at the front of the file.
    return mediatest::runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=size=320x240:rate=25"_s,
                                 u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=550"_s, u"-t"_s,
                                 u"20"_s, u"-c:v"_s, u"libx264"_s, u"-g"_s, u"25"_s, u"-pix_fmt"_s,
                                 u"yuv420p"_s, u"-c:a"_s, u"aac"_s, u"-movflags"_s,
                                 u"+faststart"_s, m_nginx.vodDir() + u"/film.mp4"_s},
                                error);
}
