#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads the tags of an FLV file held in memory.
class FlvReader
{
public:
    struct Tag
    {
        int type = 0; // 8 audio, 9 video, 18 script data
        quint32 timestamp = 0;
        QByteArray body;
    };

    // Largest tag body accepted; a bigger one ends the file with an error.
    static constexpr int MaxTagSize = 16 * 1024 * 1024;

    explicit FlvReader(QByteArray file);

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    bool hasAudio() const { return m_flags & 4; }
    bool hasVideo() const { return m_flags & 1; }

    // The next tag; nothing at the end of the file or on a damaged tag (see errorString).
    std::optional<Tag> next();

private:
    QByteArray m_file;
    qsizetype m_pos = 0;
    int m_flags = 0;
    QString m_error;
};
