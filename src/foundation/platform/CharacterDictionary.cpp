#include "foundation/platform/CharacterDictionary.h"

#include "foundation/util/Trace.h"

#include <QFile>
#include <limits>

const QString CharacterDictionary::DEFAULT_TABLE =
    QStringLiteral(":/dictionary/chinese_characters.tsv");

CharacterDictionary& CharacterDictionary::instance()
{
    static CharacterDictionary dictionary;
    return dictionary;
}

void CharacterDictionary::ensureLoaded() const
{
    if (m_loaded)
        return;
    m_loaded = true;
    const_cast<CharacterDictionary*>(this)->load(DEFAULT_TABLE);
}

const QList<CharacterRow>& CharacterDictionary::charList() const
{
    ensureLoaded();
    return m_rows;
}

void CharacterDictionary::raiseCount(qsizetype ndx)
{
    ensureLoaded();
    if (ndx < 0 || ndx >= m_rows.size())
        return;
    int& count = m_rows[ndx].count;
    if (count < std::numeric_limits<int>::max())
        ++count;
}

void CharacterDictionary::setRows(QList<CharacterRow> rows)
{
    m_loaded = true;
    m_rows = std::move(rows);
}

bool CharacterDictionary::load(const QString& path)
{
    m_loaded = true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTrace) << "Character dictionary: cannot read" << path << file.errorString();
        m_rows.clear();
        return false;
    }
    if (file.size() > MAX_FILE_BYTES) {
        qCWarning(lcTrace) << "Character dictionary: too large" << path << file.size();
        m_rows.clear();
        return false;
    }
    return loadText(file.readAll(), path);
}

static bool parseRow(QStringView line, CharacterRow& row)
{
    const auto parts = line.split(QLatin1Char('\t'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int count = parts[2].trimmed().toInt(&ok);
    const QStringView key = parts[0].trimmed();
    const QStringView ch = parts[1].trimmed();
    if (!ok || count < 0 || key.isEmpty() || ch.isEmpty())
        return false;
    for (QChar c : key) {
        if (c.isSpace() || !c.isPrint())
            return false;
    }
    if (key.contains(QChar::ReplacementCharacter) || ch.contains(QChar::ReplacementCharacter))
        return false;
    row.key = key.toString();
    row.character = ch.toString();
    row.count = count;
    return true;
}

bool CharacterDictionary::loadText(const QByteArray& text, const QString& origin)
{
    m_loaded = true;
    m_rows.clear();
    const QString all = QString::fromUtf8(text);
    int bad = 0;
    int firstBad = 0;
    int lineNo = 0;
    for (QStringView line : QStringView(all).split(QLatin1Char('\n'))) {
        ++lineNo;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        CharacterRow row;
        if (parseRow(line, row)) {
            m_rows.append(std::move(row));
        } else if (bad++ == 0) {
            firstBad = lineNo;
        }
    }
    if (bad > 0)
        qCWarning(lcTrace) << "Character dictionary:" << origin << "skipped" << bad
                           << "bad rows, the first on line" << firstBad;
    if (m_rows.isEmpty()) {
        qCWarning(lcTrace) << "Character dictionary:" << origin << "holds no rows";
        return false;
    }
    return true;
}
