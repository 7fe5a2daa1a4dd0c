#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One row of the character table: a Latin transcription, the character it types and how
// often the character was chosen.
struct CharacterRow
{
    QString key;
    QString character;
    int count = 0;
    bool operator==(const CharacterRow&) const = default;
};

// The dictionary of Chinese characters that both on-screen keyboards share: one ordered
// table `charList` (rows of the same key lie together). It is read from the table shipped
// with the client on first use; raised counts live in memory for the run.
//
// Table format (UTF-8): one row a line, "key<TAB>character<TAB>count"; lines starting
// with "#" and blank lines are skipped. A row that does not parse is skipped with a
// trace line; the rest of the table still loads.
class CharacterDictionary
{
public:
    static CharacterDictionary& instance();
    CharacterDictionary(const CharacterDictionary&) = delete;
    CharacterDictionary& operator=(const CharacterDictionary&) = delete;

    // Largest table file read (the shipped one is about 100 KB).
    static constexpr qint64 MAX_FILE_BYTES = 8 * 1024 * 1024;
    static const QString DEFAULT_TABLE;

    const QList<CharacterRow>& charList() const;
    // Raises the count of row `ndx` by one; out-of-range rows are ignored.
    void raiseCount(qsizetype ndx);

    // Replaces the table with the file's rows. False (and an empty table) when the file
    // cannot be read, is too large or holds no valid row.
    bool load(const QString& path);
    // Replaces the table with the rows of a text; `origin` names it in the trace.
    bool loadText(const QByteArray& text, const QString& origin);
    void setRows(QList<CharacterRow> rows);

private:
    CharacterDictionary() = default;
    void ensureLoaded() const;

    mutable bool m_loaded = false;
    mutable QList<CharacterRow> m_rows;
};
