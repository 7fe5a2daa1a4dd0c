// The shared character table: the shipped table, fixture files, bad files and counts.
#include "foundation/platform/CharacterDictionary.h"

#include <QSet>
#include <QTest>

namespace {
// QStringLiteral joins its literals at compile time, so PELMATV_SOURCE_DIR has to expand to a
// string literal.
QString fixture(const char* name)
{
    return QStringLiteral(PELMATV_SOURCE_DIR "/tests/keyboard/fixtures/") + QLatin1String(name);
}
} // namespace

// The dictionary is one shared instance, so each test loads a file or sets rows of its own before
// it checks anything and does not depend on the order of the tests.
class TestCharacterDictionary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shippedTableHasRunsAndCounts();
    void loadsFixture();
    void badFiles_data();
    void badFiles();
    void raiseCount();
};

void TestCharacterDictionary::shippedTableHasRunsAndCounts()
{
    auto& d = CharacterDictionary::instance();
    QVERIFY(d.load(CharacterDictionary::DEFAULT_TABLE));
    const auto& rows = d.charList();
    QVERIFY2(rows.size() > 5000, qPrintable(QString::number(rows.size())));
    // Every key forms one run, sorted, most used first; keys are plain lower-case letters.
    QSet<QString> seen;
    // Compares each row with the one before it. Keys a, a, b, a would fail at the last row: it
    // starts a new run, but "a" is already in seen.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CharacterRow& r = rows[i];
        for (QChar c : r.key)
            QVERIFY2(c >= QLatin1Char('a') && c <= QLatin1Char('z'), qPrintable(r.key));
        if (i > 0 && rows[i - 1].key == r.key) {
            QVERIFY(rows[i - 1].count >= r.count);
        } else {
            QVERIFY2(!seen.contains(r.key), qPrintable(r.key));
            // The order is strict and by code unit, so a prefix comes before the longer key: "a",
            // "ai", "an".
            QVERIFY(i == 0 || rows[i - 1].key < r.key);
            seen.insert(r.key);
        }
    }
    // Within a run the counts never rise, so the first match is the most used character. An
    // unknown key gives a default row, which makes the comparisons below fail.
    auto first = [&](const QString& key) {
        for (const CharacterRow& r : rows)
            if (r.key == key)
                return r;
        return CharacterRow{};
    };
    QCOMPARE(first(QStringLiteral("ni")).character, QStringLiteral("你"));
    QCOMPARE(first(QStringLiteral("hao")).character, QStringLiteral("好"));
    QCOMPARE(first(QStringLiteral("lv")).character, QStringLiteral("律")); // u-umlaut as v
    QVERIFY(first(QStringLiteral("ni")).count > 1000);
}

void TestCharacterDictionary::loadsFixture()
{
    auto& d = CharacterDictionary::instance();
    QVERIFY(d.load(fixture("characters.tsv")));
    // The size and both end rows pin the reading order without repeating the whole fixture.
    QCOMPARE(d.charList().size(), 11);
    QCOMPARE(d.charList().first(), (CharacterRow{"hao", QStringLiteral("好"), 60}));
    QCOMPARE(d.charList().last(), (CharacterRow{"nv", QStringLiteral("女"), 30}));
}

void TestCharacterDictionary::badFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QList<CharacterRow>>("rows");
    QTest::newRow("missing") << fixture("none.tsv") << false << QList<CharacterRow>{};
    QTest::newRow("empty") << fixture("empty.tsv") << false << QList<CharacterRow>{};
    // Broken rows go, good rows (a CRLF one included) stay.
    QTest::newRow("corrupt") << fixture("corrupt.tsv") << true
                             << QList<CharacterRow>{{"ni", QStringLiteral("你"), 5},
                                                    {"nian", QStringLiteral("年"), 4}};
}

void TestCharacterDictionary::badFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, loaded);
    QFETCH(QList<CharacterRow>, rows);
    auto& d = CharacterDictionary::instance();
    // Seeds a row that is in none of the expected lists, so the test also shows that a failed load
    // empties the table instead of keeping the old rows.
    d.setRows({{"x", "y", 1}});
    // Has to be set before load(). QTest also fails the row if no such warning comes, so "corrupt"
    // must warn although it loads.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Character dictionary"));
    QCOMPARE(d.load(path), loaded);
    QCOMPARE(d.charList(), rows);
}

void TestCharacterDictionary::raiseCount()
{
    auto& d = CharacterDictionary::instance();
    d.setRows({{"a", "x", 1}, {"b", "y", std::numeric_limits<int>::max()}});
    d.raiseCount(0);
    d.raiseCount(1); // stays at the largest count
    // With two rows, -1 and 2 lie just outside both ends. They must change nothing, so row 0 ends
    // at 2 from its single raise.
    d.raiseCount(-1);
    d.raiseCount(2);
    QCOMPARE(d.charList()[0].count, 2);
    QCOMPARE(d.charList()[1].count, std::numeric_limits<int>::max());
}

QTEST_GUILESS_MAIN(TestCharacterDictionary)
#include "tst_CharacterDictionary.moc"
