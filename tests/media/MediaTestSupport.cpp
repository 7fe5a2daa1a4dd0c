/*
 * Makes FLV test files by running ffmpeg as a child process, reads them back as tags, captures
 * trace lines and compares colours. makeFlv only builds the argument list and leaves the run, the
 * time limit and the error text to runFfmpeg. The captured lines and the count of live captures
 * are file-level globals, because a Qt message handler is a plain function with no object to hold
 * them.
 */
#include "MediaTestSupport.h"

#include <QFile>
#include <QMutex>
#include <QProcess>

namespace mediatest {

bool runFfmpeg(const QStringList& args, QString* error)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                        QStringLiteral("error"), QStringLiteral("-y")} +
                args);
    // waitForFinished also returns false when the program could not be started, so a missing
    // ffmpeg fails here just like a run over 60 s, a crash or a non-zero exit code.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

bool makeFlv(const QString& path, double seconds, const QString& audio, int gop, const QString& size,
             const QStringList& extra)
{
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("smptebars=size=%1:rate=25").arg(size)};
    if (!audio.isEmpty())
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=44100");
    args << QStringLiteral("-t") << QString::number(seconds) << QStringLiteral("-c:v")
         << QStringLiteral("libx264") << QStringLiteral("-preset") << QStringLiteral("veryfast")
         << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-g")
         << QString::number(gop);
    // An audio name other than these two still gets the tone input, but the codec is then left to
    // ffmpeg or to `extra`.
    if (audio == QLatin1String("aac"))
        args << QStringLiteral("-c:a") << QStringLiteral("aac");
    else if (audio == QLatin1String("mp3"))
        args << QStringLiteral("-c:a") << QStringLiteral("libmp3lame") << QStringLiteral("-ar")
             << QStringLiteral("44100");
    args << extra << QStringLiteral("-f") << QStringLiteral("flv") << path;
    QString error;
    if (!runFfmpeg(args, &error)) {
        qWarning("ffmpeg failed: %s", qPrintable(error));
        return false;
    }
    return true;
}

std::vector<FlvReader::Tag> readTags(const QString& path)
{
    QFile f(path);
    std::vector<FlvReader::Tag> tags;
    if (!f.open(QIODevice::ReadOnly))
        return tags;
    FlvReader reader(f.readAll());
    while (auto t = reader.next())
        tags.push_back(*t);
    return tags;
}

namespace {
QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;
int g_active = 0;

void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    // The lock covers only this block, so the earlier handler runs without it. Messages of every
    // category are passed on, which keeps the usual test output.
    if (ctx.category && QLatin1String(ctx.category) == QLatin1String("pelmatv.trace")) {
        QMutexLocker lock(&g_mutex);
        g_lines << msg;
    }
    if (g_previous)
        g_previous(type, ctx, msg);
}
} // namespace

TraceCapture::TraceCapture()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
    // Only the first live capture installs the handler. A second install would return the handler
    // itself as g_previous, and it would then call itself without end.
    if (g_active++ == 0)
        g_previous = qInstallMessageHandler(handler);
}

TraceCapture::~TraceCapture()
{
    QMutexLocker lock(&g_mutex);
    if (--g_active == 0)
        qInstallMessageHandler(g_previous);
}

bool TraceCapture::contains(const QString& text) const
{
    QMutexLocker lock(&g_mutex);
    for (const QString& l : std::as_const(g_lines))
        if (l.contains(text))
            return true;
    return false;
}

QStringList TraceCapture::lines() const
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

QColor barColour(int index)
{
    // 75 % bars: grey, yellow, cyan, green, magenta, red, blue
    static const QColor bars[] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                                  {191, 0, 191},   {191, 0, 0},   {0, 0, 191}};
    return bars[index];
}

bool near(QColor c, QColor e, int tol)
{
    return std::abs(c.red() - e.red()) <= tol && std::abs(c.green() - e.green()) <= tol &&
           std::abs(c.blue() - e.blue()) <= tol;
}

} // namespace mediatest
