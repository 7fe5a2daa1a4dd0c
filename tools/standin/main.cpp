// pelmatv-standin: the stand-in service as a program.
#include "StandinServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmatv-standin"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in service for the client"));
    parser.addHelpOption();
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any)."),
                               QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption fixturesOpt(QStringLiteral("fixtures"), QStringLiteral("Fixture folder."),
                                   QStringLiteral("dir"));
    QCommandLineOption overlayOpt(
        QStringLiteral("overlay"),
        QStringLiteral("Fixture folder that wins over --fixtures (an edition variant)."),
        QStringLiteral("dir"));
    QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("Basic user name."),
                               QStringLiteral("name"), QStringLiteral("kavro"));
    QCommandLineOption mediaOpt(QStringLiteral("media"),
                                QStringLiteral("Folder of the files answered under /media/."),
                                QStringLiteral("dir"));
    QCommandLineOption varOpt(QStringLiteral("var"),
                              QStringLiteral("NAME=VALUE: \"@NAME@\" in JSON fixtures is answered as VALUE."),
                              QStringLiteral("assignment"));
    QCommandLineOption chatOpt(QStringLiteral("chat-groups"),
                               QStringLiteral("Answer the chat API's groups and uploads with state, "
                                              "accounts and friends seeded from FILE."),
                               QStringLiteral("file"));
    QCommandLineOption stallOpt(QStringLiteral("stall"),
                                QStringLiteral("Accept every request and never answer it."));
    parser.addOptions({portOpt, fixturesOpt, overlayOpt, userOpt, mediaOpt, varOpt, chatOpt, stallOpt});
    parser.process(app);

    // The password comes from the environment, never from the command line.
    const QString password = qEnvironmentVariable("PELMATV_SERVICE_BASIC_PASSWORD");
    if (password.isEmpty()) {
        QTextStream(stderr) << "pelmatv-standin: PELMATV_SERVICE_BASIC_PASSWORD is not set\n";
        return 2;
    }
    StandinServer server(parser.value(fixturesOpt));
    server.setOverlayDir(parser.value(overlayOpt));
    server.setCredentials(parser.value(userOpt), password);
    server.setMediaDir(parser.value(mediaOpt));
    // The catalogue is dated by the start: a client's menu stored in another run names that
    // run's addresses and is asked for again.
    server.setVariable(QStringLiteral("CATALOGUE_DATE"),
                       QDateTime::currentDateTimeUtc().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    for (const QString& v : parser.values(varOpt)) {
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            QTextStream(stderr) << "pelmatv-standin: --var takes NAME=VALUE, not " << v << "\n";
            return 2;
        }
        server.setVariable(v.left(eq), v.mid(eq + 1));
    }
    if (parser.isSet(chatOpt) && !server.enableChatApi()->loadSeed(parser.value(chatOpt))) {
        QTextStream(stderr) << "pelmatv-standin: the chat seed " << parser.value(chatOpt) << " does not read\n";
        return 2;
    }
    server.setStallAll(parser.isSet(stallOpt));
    const quint16 port = server.start(parser.value(portOpt).toUShort());
    if (!port) {
        QTextStream(stderr) << "pelmatv-standin: cannot listen on port " << parser.value(portOpt) << "\n";
        return 1;
    }
    QTextStream(stdout) << "pelmatv-standin listening on " << server.baseUrl() << Qt::endl;
    return app.exec();
}
