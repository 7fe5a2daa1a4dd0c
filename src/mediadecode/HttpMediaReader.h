#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// What the reader thread hands to the GUI thread.
struct HttpMediaDelivery
{
    enum Kind
    {
        Opened,
        NotFound,
        Tags,
        Ended,
        Failed
    };
    struct Tag
    {
        int type = 0; // 8 audio, 9 video
        quint32 timestamp = 0;
        QByteArray body;
    };
    Kind kind = Tags;
    QVariantMap metadata;
    QString reason;
    std::vector<Tag> tags;
};

// State shared by an HttpMediaInput (GUI thread) and its reader thread.
struct HttpReaderShared
{
    using Post = std::function<void(quint64 gen, HttpMediaDelivery)>;

    std::atomic<bool> abort{false};
    std::atomic<qint64> deadlineMs{0}; // monotonic; reading past it is interrupted

    std::mutex mutex;
    std::condition_variable wake;
    // Under the mutex:
    Post post;            // cleared when the input closes
    int inFlight = 0;     // deliveries posted and not yet taken
    qint64 aheadMs = 0;   // media buffered ahead of the playhead
    qint64 leadMs = 1600; // read no further ahead than this
    quint64 seekGen = 1;  // a seek is pending while this differs from the reader's
    double seekSeconds = -1;

    // Posts from the reader thread; false once the input has closed.
    bool send(quint64 gen, HttpMediaDelivery d)
    {
        std::lock_guard lock(mutex);
        if (!post)
            return false;
        ++inFlight;
        post(gen, std::move(d));
        return true;
    }
};

// The reader thread's body: opens `url`, then reads until the end, a failure or abort.
// `gen` is the seekGen at the start; deliveries carry the generation they were read for.
void runHttpMediaReader(std::shared_ptr<HttpReaderShared> shared, quint64 gen, QByteArray url,
                        double startSeconds);
