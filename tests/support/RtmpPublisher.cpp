/*
 * Runs one ffmpeg child process per object. start() ends any earlier run, builds the arguments and
 * waits for the launch; stop() ends the process in two stages and is also what the destructor
 * calls. A true result from start() means the process launched, not that the server accepted the
 * stream.
 */
#include "RtmpPublisher.h"

#include "ChildProcess.h"

RtmpPublisher::~RtmpPublisher()
{
    stop();
}

bool RtmpPublisher::start(const QString& url, const QStringList& extra, int gop,
                          const QString& size, const QString& pattern)
{
    stop();
    QStringList args{
        QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
        QStringLiteral("error"),        QStringLiteral("-re"),
        QStringLiteral("-f"),           QStringLiteral("lavfi"),
        QStringLiteral("-i"),           QStringLiteral("%1=size=%2:rate=25").arg(pattern, size),
        QStringLiteral("-f"),           QStringLiteral("lavfi"),
        QStringLiteral("-i"),           QStringLiteral("sine=frequency=440:sample_rate=44100"),
        QStringLiteral("-c:v"),         QStringLiteral("libx264"),
        QStringLiteral("-preset"),      QStringLiteral("veryfast"),
        QStringLiteral("-tune"),        QStringLiteral("zerolatency"),
        QStringLiteral("-pix_fmt"),     QStringLiteral("yuv420p"),
        QStringLiteral("-g"),           QString::number(gop),
        QStringLiteral("-c:a"),         QStringLiteral("aac")};
    // Options apply to the next output named, so extra has to come before the url.
    args << extra << QStringLiteral("-f") << QStringLiteral("flv") << url;
    m_ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Errors still reach the test's own stderr; standard output is dropped.
    m_ffmpeg.setStandardOutputFile(QProcess::nullDevice());
    endWithParent(m_ffmpeg);
    m_ffmpeg.start(QStringLiteral("ffmpeg"), args);
    return m_ffmpeg.waitForStarted(5000);
}

void RtmpPublisher::stop()
{
    if (m_ffmpeg.state() == QProcess::NotRunning)
        return;
    m_ffmpeg.terminate();
    if (!m_ffmpeg.waitForFinished(3000))
        m_ffmpeg.kill();
    // Reaps a killed process; after a normal exit it returns at once.
    m_ffmpeg.waitForFinished(3000);
}
