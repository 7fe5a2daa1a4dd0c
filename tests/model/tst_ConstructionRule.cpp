/*
 * Pins down how single JSON values become text, integers, reals, flags or raw values, and how
 * whole records pick their members. The first slots call the RecordReader functions directly,
 * driven by tables, and pass fallbacks such as "fb", 9 and 7 that are easy to tell from converted
 * results. The later slots build Product, Program and Menu records to check missing and null
 * members, objects of similar or varied shape, building on two threads, and nesting depth.
 * RecordWriter takes part where a value must survive being stored and read back.
 */
#include "Json.h"
#include "foundation/model/Menu.h"
#include "foundation/model/Program.h"
#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

#include <QTest>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;

// The conversion table and the reader's rules, on the decoded values a server sends.
class TestConstructionRule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Numbers are expected in the form JavaScript gives them: the shortest digits that identify
    // the value, written plainly from 0.000001 up to below 1e21 and with an exponent outside that
    // range. Text passes through with its spaces.
    void toText_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("expected"); // "<absent>" or the text
        QTest::newRow("text") << "' a b '"
                              << " a b ";
        QTest::newRow("empty text") << "''"
                                    << "";
        QTest::newRow("whole") << "12"
                               << "12";
        QTest::newRow("negative") << "-1"
                                  << "-1";
        QTest::newRow("fraction") << "2.5"
                                  << "2.5";
        QTest::newRow("whole written as real") << "12.0"
                                               << "12";
        QTest::newRow("negative zero") << "-0"
                                       << "0";
        QTest::newRow("shortest digits") << "0.1"
                                         << "0.1";
        QTest::newRow("small") << "0.000001"
                               << "0.000001";
        QTest::newRow("smaller") << "1e-7"
                                 << "1e-7";
        QTest::newRow("large id") << "123456789012"
                                  << "123456789012";
        // The double 2^64 is fully identified by the 17 digits 18446744073709552, and the
        // remaining three places are padded with zeros. Printing the exact value, ending in
        // 551616, would fail this row.
        QTest::newRow("two to 64") << "18446744073709551616"
                                   << "18446744073709552000";
        QTest::newRow("1e21") << "1e21"
                              << "1e+21";
        QTest::newRow("1.5e300") << "1.5e300"
                                 << "1.5e+300";
        QTest::newRow("true") << "true"
                              << "true";
        QTest::newRow("false") << "false"
                               << "false";
        QTest::newRow("null") << "null"
                              << "<absent>";
        // Objects and arrays have no text form and count as a missing member, so they take the
        // fallback. Null does not: it gives an absent text even though a fallback was passed.
        QTest::newRow("object is missing") << "{'a':1}"
                                           << "fb";
        QTest::newRow("array is missing") << "[1]"
                                          << "fb";
    }
    void toText()
    {
        QFETCH(QString, member);
        QFETCH(QString, expected);
        const Text t = RecordReader::toText(J(member.toUtf8().constData()), u"fb"_s);
        if (expected == u"<absent>")
            QVERIFY(t.isAbsent());
        else
            QCOMPARE(t.toString(), expected);
        // Presence is checked separately, so that the empty text row proves the result is a
        // present, empty text.
        QVERIFY(expected == u"<absent>" || t.isPresent());
    }

    // A number is cut toward zero and then wrapped modulo 2^32 into the signed range, with no
    // clamping. Text is first read as a number and then treated the same way; text that is not a
    // finite number gives 0, not the fallback.
    void toInt_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << "42" << 42;
        QTest::newRow("truncated") << "2.9" << 2;
        QTest::newRow("truncated toward zero") << "-2.9" << -2;
        QTest::newRow("2^32+1 wraps") << "4294967297" << 1;
        QTest::newRow("2^31 wraps") << "2147483648" << int(-2147483648LL);
        // 1e20 modulo 2^32 is 1661992960, which is below 2^31 and so stays positive. Since 1e20 is
        // also beyond 64 bits, a plain cast through a 64-bit integer could not give this result.
        QTest::newRow("huge wraps exactly") << "1e20" << int(std::uint32_t(1661992960u));
        QTest::newRow("negative wraps") << "-4294967297" << -1;
        QTest::newRow("text") << "'12'" << 12;
        // The doubled backslash leaves \t in the JSON text, where the parser turns it into a tab.
        // A raw tab inside a JSON string would be rejected, and J would abort the run.
        QTest::newRow("text with spaces") << "'  7 \\t'" << 7;
        QTest::newRow("text signs") << "'+5'" << 5;
        QTest::newRow("text fraction") << "'-3.7'" << -3;
        QTest::newRow("text exponent") << "'1e3'" << 1000;
        QTest::newRow("text 2^32+1") << "'4294967297'" << 1;
        QTest::newRow("empty text") << "''" << 0;
        QTest::newRow("blank text") << "'   '" << 0;
        // The whole text must be a number; a leading 12 is not enough. Commas and hexadecimal are
        // refused in the same way.
        QTest::newRow("12abc") << "'12abc'" << 0;
        QTest::newRow("comma") << "'1,5'" << 0;
        QTest::newRow("hex") << "'0x10'" << 0;
        QTest::newRow("infinity text") << "'Infinity'" << 0;
        // This text overflows to infinity, which as an integer becomes 0. The number 1e20 above is
        // large but finite, so it wraps.
        QTest::newRow("overflowing text") << "'1e999'" << 0;
        QTest::newRow("null") << "null" << 0;
        QTest::newRow("true") << "true" << 1;
        QTest::newRow("false") << "false" << 0;
        QTest::newRow("object is missing") << "{}" << 9;
        // The 600 zeros make the text far longer than its value needs, so a length limit in the
        // parser would show up here. The result must still be 12.
        QTest::newRow("long text of leading zeros")
            << QString(u"'"_s + QString(600, u'0') + u"12'"_s) << 12;
    }
    void toInt()
    {
        QFETCH(QString, member);
        QFETCH(int, expected);
        QCOMPARE(RecordReader::toInt(J(member.toUtf8().constData()), 9), expected);
    }

    // Text that cannot be read gives NaN here, where toInt gives 0. Empty text and null are still
    // 0, and only objects or arrays take the fallback of 7.
    void toReal_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<double>("expected"); // NaN stands for not-a-number
        QTest::newRow("number") << "2.5" << 2.5;
        QTest::newRow("text") << "'95.5'" << 95.5;
        QTest::newRow("text exponent") << "' -1.5E2 '" << -150.0;
        QTest::newRow("text leading point") << "'.5'" << 0.5;
        QTest::newRow("empty text") << "''" << 0.0;
        QTest::newRow("abc") << "'abc'" << qQNaN();
        QTest::newRow("nan text") << "'nan'" << qQNaN();
        QTest::newRow("lone sign") << "'-'" << qQNaN();
        QTest::newRow("open exponent") << "'1e'" << qQNaN();
        QTest::newRow("overflowing text") << "'1e999'" << qInf();
        QTest::newRow("underflowing text") << "'1e-999'" << 0.0;
        QTest::newRow("null") << "null" << 0.0;
        QTest::newRow("true") << "true" << 1.0;
        QTest::newRow("array is missing") << "[]" << 7.0;
        // Out of range however it is written: the digits count as much as the exponent.
        const QString zeros(400, u'0');
        // The digits alone make 1e400, beyond the largest double of about 1.8e308, so the result
        // is infinite.
        QTest::newRow("400 digits") << QString(u"'1"_s + zeros + u"'"_s) << qInf();
        QTest::newRow("400 digits negative") << QString(u"'-1"_s + zeros + u"'"_s) << -qInf();
        // 1e400 scaled by e-10 is still 1e390, so a parser that judged the range by the small
        // exponent alone would go wrong.
        QTest::newRow("400 digits, small negative exponent")
            << QString(u"'1"_s + zeros + u"e-10'"_s) << qInf();
        // 400 zeros after the point put the 1 at 1e-401, and e10 raises that only to 1e-391. This
        // is below the smallest double, so it becomes 0 and not infinity, despite the positive
        // exponent.
        QTest::newRow("tiny fraction, small positive exponent")
            << QString(u"'0."_s + zeros + u"1e10'"_s) << 0.0;
        // The exponent has twenty digits and does not fit a 64-bit integer, so it must not wrap
        // while being read. Its sign alone settles whether the result is infinity or 0.
        QTest::newRow("exponent past any integer") << "'1e99999999999999999999'" << qInf();
        QTest::newRow("negative exponent past any integer") << "'1e-99999999999999999999'" << 0.0;
        QTest::newRow("long text of leading zeros")
            << QString(u"'"_s + QString(600, u'0') + u"2.5'"_s) << 2.5;
    }
    void toReal()
    {
        QFETCH(QString, member);
        QFETCH(double, expected);
        const double d = RecordReader::toReal(J(member.toUtf8().constData()), 7);
        // NaN is unequal to itself, so the rows that expect it are checked with isnan.
        if (std::isnan(expected))
            QVERIFY(std::isnan(d));
        else
            QCOMPARE(d, expected);
    }

    // Any text that is not empty counts as yes, including '0' and 'false'; its content is not
    // read. A number is no only when it is zero, so -0.5 is yes even though it would truncate to
    // 0.
    void toYesNo_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("expected");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("-0.5") << "-0.5" << true;
        QTest::newRow("empty text") << "''" << false;
        QTest::newRow("text 0") << "'0'" << true;
        QTest::newRow("text false") << "'false'" << true;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
    }
    void toYesNo()
    {
        QFETCH(QString, member);
        QFETCH(bool, expected);
        QCOMPARE(RecordReader::toYesNo(J(member.toUtf8().constData())), expected);
    }

    void rawKeepsTheValueAndNullIsAbsent()
    {
        // Arrays and texts come back unconverted; '0-9' must not be taken for a number. Null
        // becomes an undefined value, which is how a raw field marks absence.
        QCOMPARE(RecordReader::toRaw(J("[1,'a']")), J("[1,'a']"));
        QCOMPARE(RecordReader::toRaw(J("'0-9'")), J("'0-9'"));
        QVERIFY(RecordReader::toRaw(J("null")).isUndefined());
    }

    // Missing key, present null and a value that is not an object, on one record.
    void missingNullAndNonObject()
    {
        // Three cases are kept apart. A missing key gives a present empty text and 0, a null
        // member gives an absent text but still 0, and a null record gives an absent text and NaN.
        const Program missing(J("{}"));
        QCOMPARE(missing.program_name.value(), Text(u""_s));
        QVERIFY(missing.program_name.value().isPresent());
        QCOMPARE(missing.price.value(), 0.0);

        const Program nulls(J("{'program_name':null,'price':null}"));
        QVERIFY(nulls.program_name.value().isAbsent());
        QCOMPARE(nulls.price.value(), 0.0);

        const Program fromNull(J("null"));
        QVERIFY(fromNull.program_name.value().isAbsent());
        QVERIFY(std::isnan(fromNull.price.value()));

        // Values that are neither objects nor null act like an empty object: the text is present
        // and empty, and the price is 0 instead of NaN. The second argument of QVERIFY2 names the
        // input that failed.
        for (const char* scalar : {"'text'", "12", "true", "[1,2]"}) {
            const Program p(J(scalar));
            QVERIFY2(p.program_name.value().isPresent(), scalar);
            QCOMPARE(p.program_name.value().toString(), QString());
            QCOMPARE(p.price.value(), 0.0);
        }
    }

    // Text keeps absent apart from empty, also when compared and stored.
    void absentIsNotEmpty()
    {
        // A default Text is absent. It must differ from an empty one in both directions of use: in
        // comparison, and in the stored form, where it becomes null instead of an empty string.
        const Text absent;
        const Text empty(u""_s);
        QVERIFY(absent != empty);
        QVERIFY(!(absent == u""_s));
        QVERIFY(empty == u""_s);
        QVERIFY(RecordWriter::toStored(absent).isNull());
        QCOMPARE(RecordWriter::toStored(empty), QJsonValue(u""_s));
    }

    // Non-finite reals are stored as texts that read back as the same value.
    void nonFiniteRealsSurviveTheStoredCopy()
    {
        for (double d : {qQNaN(), qInf(), -qInf()}) {
            const double back = RecordReader::toReal(RecordWriter::toStored(d));
            QVERIFY(std::isnan(d) ? std::isnan(back) : back == d);
        }
    }

    // Objects of the same size whose keys differ, one after the other: each record takes
    // the members of its own object, wherever the reader met a similar shape before.
    void similarShapesKeepTheirOwnKeys()
    {
        struct Case
        {
            const char* json;
            const char* title; // "<absent>" or the text
            double price;
        };
        // The changed keys have as many characters as the real ones, as in 'prics' for 'price', so
        // matching by object size or key length alone would pick up a wrong member. The last
        // letters outside ASCII test the comparison of full characters. Unmatched keys leave the
        // fallback: empty text or 0.
        const Case cases[] = {
            {"{'title':'a','price':'5'}", "a", 5}, {"{'title':'b','prics':'5'}", "b", 0},
            {"{'title':'c','price':'6'}", "c", 6}, {"{'titl\u00e9':'d','price':'7'}", "", 7},
            {"{'title':'e','price':'8'}", "e", 8}, {"{'title':null,'price':'9'}", "<absent>", 9},
            {"{'price':'1','title':'f'}", "f", 1}, {"{'title':'g','pric\u4e00':'1'}", "g", 0},
        };
        // The second round meets every shape again after all the others have been read, so
        // anything remembered from the first round must still lead to the right member.
        for (int round = 0; round < 2; ++round) {
            for (const Case& c : cases) {
                const Product p(J(c.json));
                if (QByteArray(c.title) == "<absent>")
                    QVERIFY2(p.title.value().isAbsent(), c.json);
                else
                    QCOMPARE(p.title.value(), Text(QString::fromUtf8(c.title)));
                QCOMPARE(p.price.value(), c.price);
            }
        }
    }

    // Objects of one kind, each with other members left out (and one with a key never seen
    // before): a present member is read, a left-out one takes its fallback.
    void membersLeftOutTakeTheirFallbacks()
    {
        // The fixed seed gives the same sequence on each run, so a failure can be repeated. Each
        // of the five members is left out about one time in three.
        std::mt19937 random(7);
        for (int i = 0; i < 300; ++i) {
            const bool title = random() % 3, shareable = random() % 3, menu = random() % 3,
                       likes = random() % 3, type = random() % 3;
            QJsonObject o;
            if (title)
                o.insert(u"title"_s, QString::number(i));
            if (shareable)
                o.insert(u"shareable"_s, 0);
            if (menu)
                o.insert(u"menu_id"_s, u"m"_s);
            if (likes)
                o.insert(u"countlike"_s, i);
            if (type)
                o.insert(u"product_type"_s, u"content"_s);
            o.insert(u"description"_s, u"d"_s);
            // True for i = 49, 99 and so on up to 299. The number in the key makes it new each
            // time, so these six objects have a shape not met before.
            if (i % 50 == 49)
                o.insert(u"new_member_"_s + QString::number(i), i);
            const Product p(o);
            QCOMPARE(p.title.value(), title ? Text(QString::number(i)) : Text(QString()));
            QCOMPARE(p.shareable.value(), shareable ? 0 : 1);
            QCOMPARE(p.menu_id.value(), Text(menu ? u"m"_s : u"0"_s));
            QCOMPARE(p.countlike.value(), likes ? i : 0);
            QCOMPARE(p.product_type.value(), Text(type ? u"content"_s : u"0"_s));
            QCOMPARE(p.description.value(), Text(u"d"_s));
        }
    }

    // A list of many shapes, then a field read after it: the owner still reads its own.
    void manyShapesInOneRecord()
    {
        // The keys extra0 to extra19 give each episode its own shape. Reading them comes between
        // members of the owner, so related_list and title show whether the nested reads disturbed
        // the owner's lookup.
        QJsonArray episodes;
        for (int i = 0; i < 20; ++i)
            episodes.append(QJsonObject{{u"title"_s, QString::number(i)},
                                        {u"extra"_s + QString::number(i), i},
                                        {u"countlike"_s, i}});
        const QJsonObject owner{{u"title"_s, u"owner"_s},
                                {u"episode_list"_s, episodes},
                                {u"related_list"_s, QJsonArray{QJsonObject{{u"title"_s, u"r"_s}}}}};
        const Product p(owner);
        QCOMPARE(p.title.value(), Text(u"owner"_s));
        QCOMPARE(p.episodeList.value()->size(), 20);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(p.episodeList.value()->at(i)->title.value(), Text(QString::number(i)));
            QCOMPARE(p.episodeList.value()->at(i)->countlike.value(), i);
        }
        QCOMPARE(p.relatedList.value()->size(), 1);
        QCOMPARE(p.relatedList.value()->first()->title.value(), Text(u"r"_s));
    }

    // Records are built on several threads at once without mixing their members.
    void threadsBuildTheirOwnRecords()
    {
        // The workers only count mismatches, because a failing QCOMPARE merely returns from the
        // function it is in. The count is compared after both joins, which also keep this local
        // alive for as long as the threads use it.
        std::atomic<int> wrong{0};
        const auto work = [&wrong](int seed) {
            for (int i = 0; i < 2000; ++i) {
                // Seed 1 covers 100000 to 101999 and seed 2 covers 200000 to 201999. The ranges do
                // not overlap, so a value from the other thread is always noticed.
                const int n = seed * 100000 + i;
                // Odd and even rounds use different second keys, so each thread keeps switching
                // shapes. The member left out must be 0, which reveals a value read through the
                // previous shape.
                const QJsonObject o =
                    (i % 2) ? QJsonObject{{u"title"_s, QString::number(n)}, {u"countlike"_s, n}}
                            : QJsonObject{{u"title"_s, QString::number(n)}, {u"countviewer"_s, n}};
                const Product p(o);
                if (p.title.value() != Text(QString::number(n)) ||
                    p.countlike.value() != ((i % 2) ? n : 0) ||
                    p.countviewer.value() != ((i % 2) ? 0 : n))
                    ++wrong;
            }
        };
        std::thread a(work, 1), b(work, 2);
        a.join();
        b.join();
        QCOMPARE(wrong.load(), 0);
    }

    // Menus nested past the depth limit end there instead of exhausting the stack.
    void deepNestingStopsAtTheLimit()
    {
        // The tree is built from the inside out, each round wrapping the last node in a new
        // parent. The node gets menu_type 'menu' first, because without product_total in the
        // parent it would otherwise be read as a product.
        QJsonObject deepest{{u"menu_id"_s, u"leaf"_s}};
        const int levels = RecordReader::maxDepth * 4;
        for (int i = 0; i < levels; ++i) {
            QJsonObject child = deepest;
            child.insert(u"menu_type"_s, u"menu"_s);
            deepest = QJsonObject{{u"menu_total"_s, 1}, {u"menu_list"_s, QJsonArray{child}}};
        }
        const Menu root(deepest);
        int depth = 0;
        const Menu* m = &root;
        // The walk ends at the first node with no list or an empty one. The raw pointers stay
        // valid because root owns the whole chain.
        while (m->contentList.value() && !m->contentList.value()->isEmpty()) {
            m = std::get<MenuPtr>(m->contentList.value()->first()).get();
            ++depth;
        }
        // The bounds leave room for one level of difference in how the root is counted. With four
        // times maxDepth levels in the input, a reader without a limit would fail the second
        // check.
        QVERIFY(depth >= RecordReader::maxDepth - 1);
        QVERIFY(depth <= RecordReader::maxDepth);
    }

    // Any tree the JSON decoder accepts is built whole.
    void decodedTreesAreBuiltWhole()
    {
        // Each level of this tree is two nestings of the decoder: nodes are "menu_list"
        // elements, one object and one array per level.
        QByteArray tree = "{\"menu_id\":\"leaf\",\"menu_type\":\"menu\"}";
        int built = 0;
        // Wraps the tree until the decoder refuses the text or maxDepth is reached. The check
        // comes before the assignment, so tree keeps the last accepted text and built counts its
        // levels. The text is parsed directly because J would add an array of its own and use up
        // one nesting.
        for (; built < RecordReader::maxDepth; ++built) {
            QByteArray next =
                "{\"menu_total\":1,\"menu_type\":\"menu\",\"menu_list\":[" + tree + "]}";
            if (QJsonDocument::fromJson(next).isNull())
                break;
            tree = next;
        }
        const Menu root(QJsonDocument::fromJson(tree).object());
        int depth = 0;
        const Menu* m = &root;
        while (m->contentList.value() && !m->contentList.value()->isEmpty()) {
            const MenuEntry& e = m->contentList.value()->first();
            // A product here would end the chain early, leaving depth short of built so that the
            // comparison below fails, instead of std::get throwing.
            if (!std::holds_alternative<MenuPtr>(e))
                break;
            m = std::get<MenuPtr>(e).get();
            ++depth;
        }
        // Equal counts show that no level was cut off, and the id shows that the walk ended at the
        // real leaf and not at a node whose children were dropped.
        QCOMPARE(depth, built);
        QCOMPARE(m->menu_id.value().toString(), u"leaf"_s);
    }
};

QTEST_GUILESS_MAIN(TestConstructionRule)
#include "tst_ConstructionRule.moc"
