// AMF0 and the chunk layer against hand-written wire bytes.
#include "WireBytes.h"
#include "rtmp/Amf0Reader.h"
#include "rtmp/Amf0Writer.h"
#include "rtmp/ChunkReader.h"
#include "rtmp/ChunkWriter.h"

#include <QTest>

using namespace wire;

namespace {
// Checks the AMF0 reader and writer and the chunk reader and writer, mostly as tables that pair
// wire bytes with values or messages. The bytes are composed with the helpers from WireBytes.h, so
// reader and writer are each held to the format and not merely to one another. Chunk input passes
// through readAll, which feeds it in slices of a chosen size to show that results do not depend on
// where reads happen to split. The last test is a round trip: it checks the header types the
// writer picks, then reads its output back.
QByteArray body(int n, char c = 'x')
{
    return QByteArray(n, c);
}

// One expected message, filled in field order: {9, 1, 100, "v1"} is type 9 on message stream 1 at
// timestamp 100 with payload v1.
struct Msg
{
    quint8 type;
    quint32 msid;
    quint32 ts;
    QByteArray payload;
};
using Msgs = QList<Msg>;

// Uses a fresh ChunkReader for each call, so no chunk state passes from one run to another. It
// stops at the first feed that fails and still returns the messages completed before it. The step
// must be above zero or the loop would not advance.
QList<RtmpMessage> readAll(const QByteArray& wire, qsizetype step, bool* ok, QString* error)
{
    ChunkReader r;
    QList<RtmpMessage> out;
    *ok = true;
    // The last slice is cut to what is left: 20 bytes with a step of 7 are fed as 7, 7 and 6.
    for (qsizetype at = 0; at < wire.size() && *ok; at += step)
        *ok = r.feed(QByteArrayView(wire).sliced(at, qMin(step, wire.size() - at)),
                     [&](RtmpMessage&& m) {
                         out.append(std::move(m));
                         return true;
                     });
    *error = r.error();
    return out;
}
} // namespace

// Test columns carry their values through Qt's metatype system, so both types are declared to it
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(AmfValue)
Q_DECLARE_METATYPE(Msgs)

class TestRtmpCodec : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void amfDecode_data();
    void amfDecode();
    void amfDecodeRejects_data();
    void amfDecodeRejects();
    void amfEncode_data();
    void amfEncode();
    void chunkRead_data();
    void chunkRead();
    void chunkRejects_data();
    void chunkRejects();
    void chunkWriterHeaders();
};

void TestRtmpCodec::amfDecode_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<AmfValue>("expected");
    using P = AmfValue::Property;
    // The exponent bits 3ff stand for 2^0 and the leading 8 of the fraction adds one half, which
    // makes 1.5.
    QTest::newRow("number") << hex("00 3ff8000000000000") << AmfValue::number(1.5);
    QTest::newRow("boolean") << hex("01 01") << AmfValue::boolean(true);
    // The length counts bytes, not characters: three bytes decode to the single character U+20AC.
    QTest::newRow("string utf-8") << hex("02 0003 e282ac")
                                  << AmfValue::string(QStringLiteral("\u20ac"));
    QTest::newRow("long string") << hex("0c 00000002 6869")
                                 << AmfValue::string(QStringLiteral("hi"));
    QTest::newRow("null") << hex("05") << AmfValue::null();
    QTest::newRow("undefined") << hex("06") << AmfValue();
    // The names come as b, then a, so the expected order is that of the wire and not the alphabet.
    // An empty name followed by 09 closes the object.
    QTest::newRow("object in order")
        << hex("03 0001 62 00 3ff0000000000000 0001 61 05 000009")
        << AmfValue::object({P{QStringLiteral("b"), AmfValue::number(1)},
                             P{QStringLiteral("a"), AmfValue::null()}});
    QTest::newRow("ecma array") << hex("08 00000001 0001 77 00 4074000000000000 000009")
                                << AmfValue::ecmaArray(
                                       {P{QStringLiteral("w"), AmfValue::number(320)}});
    // The data stops after the one property that the count announces, and that is accepted as a
    // complete array.
    QTest::newRow("ecma array without end marker")
        << hex("08 00000001 0001 77 01 00")
        << AmfValue::ecmaArray({P{QStringLiteral("w"), AmfValue::boolean(false)}});
    QTest::newRow("strict array") << hex("0a 00000002 02 0001 61 00 0000000000000000")
                                  << AmfValue::strictArray({AmfValue::string(QStringLiteral("a")),
                                                            AmfValue::number(0)});
    // The double is 2^40 milliseconds; the two bytes after it are the time zone and must be
    // consumed too.
    QTest::newRow("date") << hex("0b 4270000000000000 0000") << AmfValue::date(1099511627776.0);
    // The two-byte index is read past and the result is undefined, so a value following it would
    // still be found at the right place.
    QTest::newRow("reference skipped") << hex("07 0001") << AmfValue();
    // The class name, here the one byte 43, is read and dropped; only the properties remain.
    QTest::newRow("typed object as object")
        << hex("10 0001 43 0001 6b 01 01 000009")
        << AmfValue::object({P{QStringLiteral("k"), AmfValue::boolean(true)}});
}

void TestRtmpCodec::amfDecode()
{
    QFETCH(QByteArray, wire);
    QFETCH(AmfValue, expected);
    Amf0Reader r(wire);
    AmfValue v;
    QVERIFY2(r.read(v), qPrintable(r.error()));
    // A value can come out right while bytes are left unread, which would spoil the next value in
    // a real message.
    QVERIFY(r.atEnd());
    QVERIFY(v == expected);
}

void TestRtmpCodec::amfDecodeRejects_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("truncated number") << hex("00 3ff800");
    // The length says 16 bytes but two follow.
    QTest::newRow("string past the end") << hex("02 0010 6162");
    QTest::newRow("long string past the end") << hex("0c 7fffffff 61");
    QTest::newRow("object without end") << hex("03 0001 61 05");
    // The count claims 4294967295 elements while the data holds two nulls, so the count cannot be
    // taken as a size to reserve.
    QTest::newRow("array count beyond the data") << hex("0a ffffffff 05 05");
    QTest::newRow("AMF3 switch") << hex("11 01");
    QTest::newRow("unknown marker") << hex("42");
    QByteArray deep;
    // Each round opens an object whose property a is the next object, so 200 rounds nest 200
    // levels in only 800 bytes.
    for (int i = 0; i < 200; ++i)
        deep += hex("03 0001 61");
    QTest::newRow("nested 200 deep") << deep;
    // The count 0x20000 matches the 131072 nulls that follow, so nothing is truncated and only a
    // limit on the number of values can refuse it.
    QTest::newRow("too many values") << hex("0a 00020000") + QByteArray(0x20000, char(0x05));
}

void TestRtmpCodec::amfDecodeRejects()
{
    QFETCH(QByteArray, wire);
    Amf0Reader r(wire);
    QList<AmfValue> values;
    QVERIFY(!r.readAll(values));
    QVERIFY(!r.error().isEmpty());
    AmfValue v;
    QVERIFY(!r.read(v)); // the failure sticks
}

void TestRtmpCodec::amfEncode_data()
{
    QTest::addColumn<AmfValue>("value");
    QTest::addColumn<QByteArray>("wire");
    using P = AmfValue::Property;
    QTest::newRow("number") << AmfValue::number(-2) << hex("00 c000000000000000");
    QTest::newRow("boolean") << AmfValue::boolean(false) << hex("01 00");
    QTest::newRow("string") << AmfValue::string(QStringLiteral("ab")) << hex("02 0002 6162");
    QTest::newRow("null") << AmfValue::null() << hex("05");
    QTest::newRow("undefined") << AmfValue() << hex("06");
    QTest::newRow("object") << AmfValue::object({P{QStringLiteral("a"), AmfValue::number(1)}})
                            << hex("03 0001 61 00 3ff0000000000000 000009");
    QTest::newRow("ecma array") << AmfValue::ecmaArray(
                                       {P{QStringLiteral("a"), AmfValue::boolean(true)}})
                                << hex("08 00000001 0001 61 0101 000009");
    QTest::newRow("strict array") << AmfValue::strictArray({AmfValue::string(QStringLiteral("x")),
                                                            AmfValue::number(0)})
                                  << hex("0a 00000002 02 0001 78 00 0000000000000000");
    QTest::newRow("date") << AmfValue::date(0) << hex("0b 0000000000000000 0000");
    // One row covers the mapping from QVariant: 45.5 is 1.421875 times 2^5, hence 4046c0, and an
    // invalid QVariant becomes null.
    QTest::newRow("from variant: text, number, bool, null")
        << AmfValue::fromVariant(QVariantList{QStringLiteral("g"), 45.5, true, QVariant()})
        << hex("0a 00000004 02 0001 67 00 4046c00000000000 0101 05");
    // These are separate QVariant types, so a conversion that knows only int and double would miss
    // them. All six must give the same nine bytes for 2.0.
    QTest::newRow("from variant: every integer type is a Number")
        << AmfValue::fromVariant(QVariantList{QVariant::fromValue(short(2)),
                                              QVariant::fromValue(quint16(2)),
                                              QVariant::fromValue(long(2)),
                                              QVariant::fromValue(static_cast<unsigned long>(2)),
                                              QVariant::fromValue(qint8(2)),
                                              QVariant::fromValue(quint8(2))})
        << hex("0a 00000006") + hex("00 4000000000000000").repeated(6);
    // 70000 exceeds the 65535 that a two-byte length can hold, so the writer must switch to marker
    // 0c with the four-byte length 0x00011170.
    const QString big(70000, QLatin1Char('z'));
    QTest::newRow("long string") << AmfValue::string(big) << hex("0c 00011170") + big.toLatin1();
}

void TestRtmpCodec::amfEncode()
{
    QFETCH(AmfValue, value);
    QFETCH(QByteArray, wire);
    QByteArray out;
    Amf0Writer(out).write(value);
    // Comparing hex text makes a mismatch readable in the test output.
    QCOMPARE(out.toHex(' '), wire.toHex(' '));
}

void TestRtmpCodec::chunkRead_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<Msgs>("expected");

    // At the initial chunk size of 128 the 300 bytes travel as 128, 128 and 44.
    const QByteArray a = body(300, 'a');
    QTest::newRow("type 0, split at 128 by type 3")
        << h0(3, 1000, 300, 20, 0) + a.left(128) + h3(3) + a.mid(128, 128) + h3(3) + a.mid(256)
        << Msgs{{20, 0, 1000, a}};
    // The timestamps run 100, 100 + 40 = 140, 140 + 20 = 160, and 180 as type 3 reuses the delta
    // of 20. Types 2 and 3 also inherit the length 3 and type 8 set by the type 1 header.
    QTest::newRow("types 1, 2 and 3 add their deltas")
        << h0(4, 100, 2, 9, 1) + "v1" + h1(4, 40, 3, 8) + "au1" + h2(4, 20) + "au2" + h3(4) + "au3"
        << Msgs{{9, 1, 100, "v1"}, {8, 1, 140, "au1"}, {8, 1, 160, "au2"}, {8, 1, 180, "au3"}};
    // With no delta seen yet, the 40 from type 0 serves as one: 40 + 40 = 80.
    QTest::newRow("type 3 after type 0 repeats the timestamp as delta")
        << h0(5, 40, 1, 9, 1) + "x" + h3(5) + "y" << Msgs{{9, 1, 40, "x"}, {9, 1, 80, "y"}};
    const QByteArray e = body(200, 'e');
    // 0x01000000 does not fit the 24-bit field, so it follows in four extra bytes. The type 3
    // chunk repeats them, and a reader that did not skip them would take them for payload.
    QTest::newRow("extended timestamp, repeated in type 3")
        << h0(6, 0x01000000, 200, 9, 1) + e.left(128) + h3(6) + be(0x01000000, 4) + e.mid(128)
        << Msgs{{9, 1, 0x01000000, e}};
    // The field value 0xFFFFFF announces a four-byte delta, which is added as usual: 10 +
    // 0x02000000 = 0x0200000A.
    QTest::newRow("extended delta in type 2")
        << h0(6, 10, 1, 9, 1) + "a" + basic(2, 6) + be(0xFFFFFF, 3) + be(0x02000000, 4) + "b"
        << Msgs{{9, 1, 10, "a"}, {9, 1, 0x0200000A, "b"}};
    // These ids are the limits of the longer forms: one extra byte covers 64 to 319, two extra
    // bytes reach 64 + 65535 = 65599.
    QTest::newRow("two- and three-byte basic headers")
        << h0(64, 1, 1, 8, 1) + "p" + h0(319, 2, 1, 8, 1) + "q" + h0(320, 3, 1, 8, 1) + "r" +
               h0(65599, 4, 1, 8, 1) + "s"
        << Msgs{{8, 1, 1, "p"}, {8, 1, 2, "q"}, {8, 1, 3, "r"}, {8, 1, 4, "s"}};
    const QByteArray big = body(5000, 'b');
    // After the change to 4096 the 5000 bytes need only one split, into 4096 and 904. The control
    // message itself is delivered as well.
    QTest::newRow("set chunk size applies to what follows")
        << h0(2, 0, 4, 1, 0) + be(4096, 4) + h0(3, 0, 5000, 9, 1) + big.left(4096) + h3(3) +
               big.mid(4096)
        << Msgs{{1, 0, 0, be(4096, 4)}, {9, 1, 0, big}};
    // Chunk stream 7 has 128 of its 200 bytes when the abort names it. The next message there must
    // start clean and carry only n.
    QTest::newRow("abort drops the partial message")
        << h0(7, 0, 200, 9, 1) + body(128) + h0(2, 0, 4, 2, 0) + be(7, 4) + h0(7, 5, 1, 9, 1) + "n"
        << Msgs{{2, 0, 0, be(7, 4)}, {9, 1, 5, "n"}};
    // The audio message completes while the video one still lacks two bytes, so it is delivered
    // first. Partial data must be kept per chunk stream.
    QTest::newRow("interleaved chunk streams")
        << h0(4, 0, 130, 9, 1) + body(128, 'v') + h0(5, 0, 1, 8, 1) + "a" + h3(4) + "vv"
        << Msgs{{8, 1, 0, "a"}, {9, 1, 0, body(130, 'v')}};
    // The header alone completes this message; a reader that waits for payload bytes would never
    // deliver it.
    QTest::newRow("empty message") << h0(3, 0, 0, 18, 1) << Msgs{{18, 1, 0, ""}};
}

void TestRtmpCodec::chunkRead()
{
    QFETCH(QByteArray, wire);
    QFETCH(Msgs, expected);
    // Whole, and byte by byte as a slow socket would give it.
    for (qsizetype step : {wire.size(), qsizetype(1)}) {
        bool ok = false;
        QString error;
        const QList<RtmpMessage> got = readAll(wire, step, &ok, &error);
        QVERIFY2(ok, qPrintable(error));
        // A failed comparison leaves the function, so the loop below cannot index past the shorter
        // list.
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].type, expected[i].type);
            QCOMPARE(got[i].streamId, expected[i].msid);
            QCOMPARE(got[i].timestamp, expected[i].ts);
            QCOMPARE(got[i].payload, expected[i].payload);
        }
    }
}

void TestRtmpCodec::chunkRejects_data()
{
    QTest::addColumn<QByteArray>("wire");
    // A type 1 header has only a delta and no message stream id, so without an earlier header
    // there is nothing to complete it from.
    QTest::newRow("type 1 on an unknown chunk stream") << h1(3, 0, 1, 8) + "x";
    // No payload follows, so the announced length alone must cause the refusal.
    QTest::newRow("message over the cap") << h0(3, 0, 0xFFFFFF, 9, 1);
    QTest::newRow("chunk size 0") << h0(2, 0, 4, 1, 0) + be(0, 4);
    QTest::newRow("short set chunk size") << h0(2, 0, 2, 1, 0) + "xx";
    QByteArray many;
    // The ids run from 3 to 3 + kMaxChunkStreams, one more stream than allowed. Each message
    // announces two bytes and gets one.
    for (quint32 csid = 3; csid < 3 + ChunkReader::kMaxChunkStreams + 1; ++csid)
        many += h0(csid, 0, 2, 9, 1) + "x"; // each left unfinished
    QTest::newRow("too many chunk streams") << many;
    // The chunk size is raised to half a message so that each first half fits in a single chunk.
    // No message is over the cap by itself; the five halves together, two and a half times the
    // cap, must trip the limit on held data.
    const quint32 half = Rtmp::kMaxMessageSize / 2;
    QByteArray partial = h0(2, 0, 4, 1, 0) + be(half, 4);
    for (quint32 csid = 3; csid < 8; ++csid) // first halves only: 20 MiB held
        partial += h0(csid, 0, Rtmp::kMaxMessageSize, 9, 1) + body(int(half));
    QTest::newRow("too much partial data") << partial;
}

void TestRtmpCodec::chunkRejects()
{
    QFETCH(QByteArray, wire);
    bool ok = true;
    QString error;
    // The wire goes in as a single slice, so the error has to surface from one feed call.
    readAll(wire, wire.size(), &ok, &error);
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
}

void TestRtmpCodec::chunkWriterHeaders()
{
    // Same stream: 0 first, 1 on a new length, 2 on a new delta, 3 when all repeat,
    // 0 again when the timestamp goes back or the stream id changes.
    const QList<RtmpMessage> in = {
        {9, 1, 0, body(10)},          {9, 1, 40, body(20)}, {9, 1, 60, body(20)},
        {9, 1, 80, body(20)},         {9, 1, 10, body(20)}, {9, 2, 30, body(20)},
        {9, 2, 0x2000000, body(300)},
    };
    // One writer handles the whole list, since its choice of header depends on what it last wrote
    // to the chunk stream.
    ChunkWriter w;
    QByteArray wire;
    QList<int> fmts;
    for (const RtmpMessage& m : in) {
        const qsizetype at = wire.size();
        w.write(6, m, wire);
        // The header type is in the top two bits of the first byte: type 1 on chunk stream 6 gives
        // 0x46, and 0x46 >> 6 is 1. The cast avoids a negative value where char is signed.
        fmts.append(quint8(wire[at]) >> 6);
    }
    // The last message has a new length on the same stream, so type 1 is enough even though its
    // delta, 0x2000000 - 30, needs the extended field.
    QCOMPARE(fmts, (QList<int>{0, 1, 2, 3, 0, 0, 1}));
    bool ok = false;
    QString error;
    // Slices of seven bytes cut through headers and payloads alike, including the last message
    // with its 300 bytes in several chunks.
    const QList<RtmpMessage> out = readAll(wire, 7, &ok, &error);
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(out.size(), in.size());
    for (int i = 0; i < in.size(); ++i) {
        QCOMPARE(out[i].streamId, in[i].streamId);
        QCOMPARE(out[i].timestamp, in[i].timestamp);
        QCOMPARE(out[i].payload, in[i].payload);
    }
}

QTEST_GUILESS_MAIN(TestRtmpCodec)
#include "tst_RtmpCodec.moc"
