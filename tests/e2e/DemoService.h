#pragma once

#include "NginxRtmp.h"
#include "StandinFixture.h"
#include "client/app/PelmaTV.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class MainController;
class MainView;

// The service a user of scripts/run meets, in one test process: the stand-in with the
// demonstration catalogue (the same fixtures), nginx with its RTMP module and a live
// channel published by ffmpeg, and the client's whole object graph from its application
// class on.
class DemoService
{
public:
    DemoService();
    ~DemoService();

    // Why the RTMP peer cannot run here, or empty.
    static QString missingRtmp();
    // Starts nginx and the publisher of the live channel "pelmaone".
    bool startRtmp(QString* error);
    // Publishes the run's live stream of that name instead, with the metadata the run's
    // publisher sends (tools/standin/live/NAME.metadata, when there is one).
    bool publish(const QString& stream, QString* error);

    // The stand-in's media folder with the catalogue's pictures (gallery photos, ad banners).
    bool makeMedia();
    // That folder, once made.
    QString mediaDir() const { return m_media ? m_media->path() : QString(); }
    // The on-demand film of the catalogue in nginx's folder: 20 s of test pattern and tone.
    bool makeFilm(QString* error);

    StandinFixture& standin() { return *m_standin; }
    StandinServer& server() { return m_standin->server(); }
    NginxRtmp& nginx() { return m_nginx; }

    // The device as on its first start: nothing stored.
    static void forgetDevice();

    // Starts the client (its start delay cut short) and waits until its root container is up.
    PelmaTV* startClient(QSize size = {1280, 720});
    // Ends the client as a restart would: the object graph goes, what is stored stays.
    void endClient();
    PelmaTV* app() const { return m_app.get(); }
    MainView* view() const;
    MainController* controller() const;

    // Signs in through the real sign-in form with the demonstration customer.
    bool signInThroughTheForm(const QString& email, const QString& password);

private:
    std::unique_ptr<StandinFixture> m_standin;
    NginxRtmp m_nginx;
    std::unique_ptr<PelmaTV> m_app;
    std::unique_ptr<QTemporaryDir> m_media;
};

// The main player's surface shows frames that keep changing, with a picture in them: a
// stream, not a still.
bool picturesFlow(MainView* view, int timeoutMs);

// Every file under the test's data, documents and cache folders that holds needle.
QStringList filesHolding(const QByteArray& needle);
