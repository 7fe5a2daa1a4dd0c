/*
 * Turns typed Latin letters into pages of candidate characters. Each change of the letters goes
 * through changes, which returns to the first page and rebuilds the sorted list; paging and
 * candidate then only read that list. Choosing a candidate raises its use count in the dictionary,
 * which affects the order of lists built later.
 */
#include "client/keyboard/ChineseCandidates.h"

#include "foundation/platform/CharacterDictionary.h"
#include "foundation/util/Trace.h"

#include <algorithm>

ChineseCandidates::ChineseCandidates(CharacterDictionary& dictionary) : m_dictionary(dictionary) {}

bool ChineseCandidates::append(const QString& letter)
{
    if (letter.isEmpty())
        return false;
    if (m_composition.size() >= MAX_LETTERS) {
        qCInfo(lcTrace) << "Keyboard: a composition holds at most" << MAX_LETTERS
                        << "letters; ignored" << letter;
        return false;
    }
    m_composition += letter;
    changes();
    return true;
}

void ChineseCandidates::removeLast()
{
    if (m_composition.isEmpty())
        return;
    m_composition.chop(1);
    changes();
}

void ChineseCandidates::clear()
{
    m_composition.clear();
    changes();
}

void ChineseCandidates::changes()
{
    m_page = 0;
    m_list.clear();
    if (m_composition.isEmpty())
        return;
    const QList<CharacterRow>& rows = m_dictionary.charList();
    int run = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const CharacterRow& row = rows[r];
        if (!row.key.startsWith(m_composition, Qt::CaseSensitive))
            continue;
        // The comparison is with the previous table row, matching or not, so only neighbouring
        // equal keys share a run. Keys a, ba, ba, bao with the letters "ba" give runs 1, 1, 2;
        // only their order matters.
        if (r > 0 && rows[r - 1].key != row.key)
            ++run;
        m_list.append({r, run, row.count, row.character});
    }
    if (m_list.isEmpty())
        qCInfo(lcTrace) << "Keyboard: no characters for" << m_composition;
    sortOnRate(m_list);
}

void ChineseCandidates::sortOnRate(QList<CandidateRecord>& list)
{
    std::sort(list.begin(), list.end(), [](const CandidateRecord& a, const CandidateRecord& b) {
        if (a.sam != b.sam)
            return a.sam < b.sam;
        if (a.rate != b.rate)
            return a.rate > b.rate;
        // The row number breaks ties, because std::sort does not keep equal elements in place.
        return a.ndx < b.ndx;
    });
}

bool ChineseCandidates::nextPage()
{
    // With 11 candidates, pages 0 and 1 can advance (11 > 5, 11 > 10) and page 2 cannot.
    if (m_list.size() <= qsizetype(m_page + 1) * PAGE_SIZE)
        return false;
    ++m_page;
    return true;
}

bool ChineseCandidates::previousPage()
{
    if (m_page <= 0)
        return false;
    --m_page;
    return true;
}

QString ChineseCandidates::candidate(int k) const
{
    // Keys count from 1: key 2 on page 1 is index 1 * 5 + 2 - 1 = 6.
    const qsizetype i = qsizetype(m_page) * PAGE_SIZE + k - 1;
    if (k < 1 || k > PAGE_SIZE || i >= m_list.size())
        return {};
    return m_list[i].data;
}

QString ChineseCandidates::choose(int k)
{
    QString chosen = candidate(k);
    // Must come before clear, which empties the list and resets the page that this index is built
    // from.
    if (!chosen.isEmpty())
        m_dictionary.raiseCount(m_list[qsizetype(m_page) * PAGE_SIZE + k - 1].ndx);
    clear();
    return chosen;
}
