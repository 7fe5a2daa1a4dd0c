#pragma once

#include <QList>
#include <QString>

class CharacterDictionary;

// One candidate of a composition: the dictionary row `ndx`, the number of its run of
// equal Latin keys among the matches (`sam`), its use count when the list was built
// (`rate`) and its character (`data`).
struct CandidateRecord
{
    qsizetype ndx = 0;
    int sam = 0;
    int rate = 0;
    QString data;
};

// The Chinese composition of an on-screen keyboard: the Latin letters typed so far, the
// characters whose keys begin with them, in display order, and the candidate page shown.
class ChineseCandidates
{
public:
    static constexpr int MAX_LETTERS = 10;
    static constexpr int PAGE_SIZE = 5;

    explicit ChineseCandidates(CharacterDictionary& dictionary);

    QString composition() const { return m_composition; }
    bool isComposing() const { return !m_composition.isEmpty(); }
    // Appends letters unless the composition already holds MAX_LETTERS; rebuilds the list.
    bool append(const QString& letter);
    // Drops the last letter and rebuilds the list.
    void removeLast();
    // Ends the composition: no letters, no candidates, first page.
    void clear();

    const QList<CandidateRecord>& filterChar() const { return m_list; }
    int page() const { return m_page; }
    bool nextPage();
    bool previousPage();
    // The character on candidate key k (1 to PAGE_SIZE) of the page shown, or "".
    QString candidate(int k) const;
    // Takes candidate key k: raises its row's count and returns its character ("" for a
    // blank key). The composition ends either way.
    QString choose(int k);

    // Rebuilds the list from the dictionary (one scan of the table, then sortOnRate).
    void changes();
    // By run, then by use count (highest first), then by row.
    static void sortOnRate(QList<CandidateRecord>& list);

private:
    CharacterDictionary& m_dictionary;
    QString m_composition;
    QList<CandidateRecord> m_list;
    int m_page = 0;
};
